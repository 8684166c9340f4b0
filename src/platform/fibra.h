#pragma once
// Work on a stack of its own, in the one thread: it runs until it stops
// itself part-way (Sospendi), and is taken up again later from where it
// stopped (Riprendi), its locals and its callers' kept as they were. Whatever
// ran in between ran on the caller's stack, not on top of the work's: a box
// opened there never has to wait for the work to return, nor the work for the
// box to close.
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>

class Fibra {
public:
    explicit Fibra(std::function<void()> lavoro);
    // A work stopped part-way is dropped with its stack: the locals it holds
    // there are not destroyed.
    ~Fibra();
    Fibra(const Fibra&) = delete;
    Fibra& operator=(const Fibra&) = delete;

    // Runs the work until it stops itself or ends: true once it has ended.
    // What the work threw comes out of here. Not to be called from the work
    // itself, nor once it has ended.
    bool Riprendi();
    // The work that is running now (on whose stack the caller is), or none.
    static Fibra* Corrente();
    // From inside the work: back to the caller of Riprendi.
    static void Sospendi();

    // The room the work's stack has; the page below it is left unmapped, so a
    // work that overflows it stops the program there and then.
    static constexpr std::size_t PILA = std::size_t{8} << 20;

private:
    struct Contesti;
    static void Avvio(unsigned alto, unsigned basso);

    std::function<void()> lavoro_;
    std::unique_ptr<Contesti> contesti_;
    void* pila_ = nullptr;
    std::size_t mappata_ = 0;
    bool avviata_ = false;
    bool finita_ = false;
    std::exception_ptr errore_;
    Fibra* chiamante_ = nullptr;
};
