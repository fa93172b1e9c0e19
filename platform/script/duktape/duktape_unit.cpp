// Duktape's amalgamated source, built with our configuration, and the one thing the engine
// needs of its internals: asking the executor to run its interrupt check at its next
// instruction, as Duktape's own debugger does to pause. Built-ins that run long (a join of a
// large array) execute no instruction meanwhile, so the check they would otherwise wait for may
// be hundreds of thousands of instructions away.
#include "duktape.cpp"

extern "C" void morvane_script_request_interrupt(duk_context* ctx)
{
    duk_hthread* thr = reinterpret_cast<duk_hthread*>(ctx);
    duk_hthread* running = thr ? thr->heap->curr_thread : nullptr;
    if (!running)
        return;
    running->interrupt_init -= running->interrupt_counter;
    running->interrupt_counter = 0;
}
