#include "platform/fibra.h"

#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

#include <cstdint>
#include <new>
#include <stdexcept>
#include <utility>

// Under the address checker the switches of stack are told to it, so that it
// follows the work onto its stack and back.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FIBRA_ASAN 1
#endif
#endif
#if !defined(FIBRA_ASAN) && defined(__SANITIZE_ADDRESS__)
#define FIBRA_ASAN 1
#endif
#ifdef FIBRA_ASAN
#include <sanitizer/common_interface_defs.h>
#endif

struct Fibra::Contesti {
    ucontext_t lavoro{};
    ucontext_t chiamante{};
    // The caller's stack, as the address checker needs it to switch back.
    const void* pilaChiamante = nullptr;
    std::size_t misuraChiamante = 0;
};

namespace {
thread_local Fibra* corrente = nullptr;

#ifdef FIBRA_ASAN
void InizioCambio(void** salvata, const void* pila, std::size_t misura) {
    __sanitizer_start_switch_fiber(salvata, pila, misura);
}
void FineCambio(void* salvata, const void** pila, std::size_t* misura) {
    __sanitizer_finish_switch_fiber(salvata, pila, misura);
}
#else
void InizioCambio(void**, const void*, std::size_t) {}
void FineCambio(void*, const void**, std::size_t*) {}
#endif
}  // namespace

Fibra::Fibra(std::function<void()> lavoro) : lavoro_(std::move(lavoro)), contesti_(std::make_unique<Contesti>()) {
    const std::size_t pagina = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    mappata_ = PILA + pagina;
    // Reserved, not committed: a stack takes memory only as deep as it goes.
    void* m = mmap(nullptr, mappata_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK,
                   -1, 0);
    if (m == MAP_FAILED) throw std::bad_alloc();
    // Without its guard page an overflow would run on into whatever lies
    // below the stack: no work runs on such a stack.
    if (mprotect(m, pagina, PROT_NONE) != 0) {
        munmap(m, mappata_);
        throw std::bad_alloc();
    }
    pila_ = m;
}

Fibra::~Fibra() {
    if (pila_) munmap(pila_, mappata_);
}

Fibra* Fibra::Corrente() { return corrente; }

void Fibra::Avvio(unsigned alto, unsigned basso) {
    auto* f = reinterpret_cast<Fibra*>((static_cast<std::uintptr_t>(alto) << 32) | basso);
    FineCambio(nullptr, &f->contesti_->pilaChiamante, &f->contesti_->misuraChiamante);
    try {
        f->lavoro_();
    } catch (...) {
        f->errore_ = std::current_exception();
    }
    f->finita_ = true;
    // Back to the last caller for good: no place to keep this stack's state
    // is given, which tells the checker the stack is left for good, and it
    // frees what it kept for it (its fake stack) there and then.
    InizioCambio(nullptr, f->contesti_->pilaChiamante, f->contesti_->misuraChiamante);
    setcontext(&f->contesti_->chiamante);
}

bool Fibra::Riprendi() {
    if (finita_ || corrente == this) throw std::logic_error("Fibra::Riprendi on an ended or running work");
    Contesti& c = *contesti_;
    if (!avviata_) {
        avviata_ = true;
        getcontext(&c.lavoro);
        c.lavoro.uc_stack.ss_sp = pila_;
        c.lavoro.uc_stack.ss_size = mappata_;
        c.lavoro.uc_link = nullptr;
        const auto indirizzo = reinterpret_cast<std::uintptr_t>(this);
        makecontext(&c.lavoro, reinterpret_cast<void (*)()>(&Fibra::Avvio), 2, static_cast<unsigned>(indirizzo >> 32),
                    static_cast<unsigned>(indirizzo & 0xFFFFFFFFu));
    }
    chiamante_ = corrente;
    corrente = this;
    void* salvata = nullptr;
    InizioCambio(&salvata, pila_, mappata_);
    swapcontext(&c.chiamante, &c.lavoro);
    FineCambio(salvata, nullptr, nullptr);
    corrente = chiamante_;
    chiamante_ = nullptr;
    if (errore_) std::rethrow_exception(std::exchange(errore_, nullptr));
    return finita_;
}

void Fibra::Sospendi() {
    Fibra* f = corrente;
    if (!f) return;
    Contesti& c = *f->contesti_;
    void* salvata = nullptr;
    InizioCambio(&salvata, c.pilaChiamante, c.misuraChiamante);
    swapcontext(&c.lavoro, &c.chiamante);
    FineCambio(salvata, &c.pilaChiamante, &c.misuraChiamante);
}
