// Duktape's amalgamated source, built with our configuration, and the few things the engine
// needs of its internals to stop a run inside a built-in:
// - asking the executor to run its interrupt check at its next instruction, as Duktape's own
//   debugger does to pause. Built-ins that run long (a join of a large array) execute no
//   instruction meanwhile, so the check they would otherwise wait for may be hundreds of
//   thousands of instructions away;
// - holding the collector off while a stopped run unwinds, as the debugger does while paused.
//   A stopped run is refused every allocation, and each refusal would otherwise be retried
//   after ten collections of what may be a full heap, seconds each time;
// - telling whether the collector is running: what it allocates and is refused it copes with.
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

extern "C" int morvane_script_hold_collector(duk_context* ctx)
{
    duk_heap* heap = reinterpret_cast<duk_hthread*>(ctx)->heap;
    // A collection in progress resets the count when it ends.
    if (heap->ms_running != 0)
        return 0;
    ++heap->ms_prevent_count;
    return 1;
}

extern "C" void morvane_script_release_collector(duk_context* ctx)
{
    --reinterpret_cast<duk_hthread*>(ctx)->heap->ms_prevent_count;
}

extern "C" int morvane_script_collecting(duk_context* ctx)
{
    return reinterpret_cast<duk_hthread*>(ctx)->heap->ms_running != 0;
}
