#pragma once
// The station: the one owner of the running program's state. Every window
// model, the serial port, the bus settings, the run state and the module
// values of each area are parts of it. `main` builds one station, each test
// builds a fresh one, and the code reaches its parts through short accessors
// (strumenti(), ComunicazioneMBus(), ...) defined by the area that owns the part.
//
// A part is made on its first touch (its constructor may touch other parts)
// and lives until its station goes; parts go in the reverse order of their
// making. The station knows nothing of the areas: any default-constructible
// type is a part, one of each type per station.
#include <cstddef>
#include <functional>
#include <vector>

class Stazione {
public:
    // The new station becomes the one in use until it goes; then the one in
    // use before it is in use again.
    Stazione();
    ~Stazione();
    Stazione(const Stazione&) = delete;
    Stazione& operator=(const Stazione&) = delete;

    // The station in use. There must be one: touching the state without a
    // station is a programming error that ends the program with a message.
    static Stazione& Corrente();
    static bool Esiste();

    // The part of type T, made on first touch.
    template <typename T>
    T& Parte() {
        const std::size_t id = IdParte<T>();
        if (id < parti_.size() && parti_[id].oggetto) return *static_cast<T*>(parti_[id].oggetto);
        T* nuova = new T();
        Registra(id, nuova, [](void* p) { delete static_cast<T*>(p); });
        return *nuova;
    }

private:
    struct Voce {
        void* oggetto = nullptr;
        void (*distruggi)(void*) = nullptr;
    };
    static std::size_t NuovoId();
    template <typename T>
    static std::size_t IdParte() {
        static const std::size_t id = NuovoId();
        return id;
    }
    void Registra(std::size_t id, void* oggetto, void (*distruggi)(void*));

    std::vector<Voce> parti_;          // by part id
    std::vector<std::size_t> ordine_;  // ids in the order the parts were made
    Stazione* precedente_ = nullptr;
};

// The station in use.
inline Stazione& stazione() { return Stazione::Corrente(); }
