// The address checker's settings of the test programs built with it, in the
// program itself, so that it runs alike from CTest and on its own: a fake
// stack for the frames of each stack (so that one kept after its stack is
// left for good shows).
extern "C" const char* __asan_default_options() { return "detect_stack_use_after_return=1"; }
