#pragma once

namespace numerology::internal {

// A second thread, so that a program's work can use two cores. One thread
// serves the whole run: it is started by the first task and waits between
// tasks, which it runs one at a time.

// Starts `task(context)` on the second thread, once the task before it has
// run, and returns; false, running nothing, where no thread can be started.
bool start_on_second_thread(void (*task)(void* context), void* context);

// Returns once the task that start_on_second_thread started has run.
void wait_for_second_thread();

}  // namespace numerology::internal
