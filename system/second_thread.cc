#include "system/second_thread.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <pthread.h>
#endif

namespace numerology::internal {

namespace {

// The task handed over and whether it is still to run, guarded by the lock.
void (*handed_task)(void*) = nullptr;
void* handed_context = nullptr;
bool task_pending = false;
bool thread_started = false;

// The lock, the one condition both threads wait on, and the thread itself,
// in each system's own calls; statically initialized, so no constructor
// runs before main.
#ifdef _WIN32
SRWLOCK lock = SRWLOCK_INIT;
CONDITION_VARIABLE changed = CONDITION_VARIABLE_INIT;
void take_lock() { AcquireSRWLockExclusive(&lock); }
void release_lock() { ReleaseSRWLockExclusive(&lock); }
void wait_for_change() {
  SleepConditionVariableSRW(&changed, &lock, INFINITE, 0);
}
void announce_change() { WakeAllConditionVariable(&changed); }
#else
pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
pthread_cond_t changed = PTHREAD_COND_INITIALIZER;
void take_lock() { pthread_mutex_lock(&lock); }
void release_lock() { pthread_mutex_unlock(&lock); }
void wait_for_change() { pthread_cond_wait(&changed, &lock); }
void announce_change() { pthread_cond_broadcast(&changed); }
#endif

// The second thread: runs each task handed over, until the process ends.
void serve_tasks() {
  for (;;) {
    take_lock();
    while (!task_pending) wait_for_change();
    void (*const task)(void*) = handed_task;
    void* const context = handed_context;
    release_lock();
    task(context);
    take_lock();
    task_pending = false;
    announce_change();
    release_lock();
  }
}

#ifdef _WIN32
DWORD WINAPI thread_main(void*) {
  serve_tasks();
  return 0;
}
bool start_thread() {
  const HANDLE thread =
      CreateThread(nullptr, 0, thread_main, nullptr, 0, nullptr);
  if (thread == nullptr) return false;
  CloseHandle(thread);
  return true;
}
#else
void* thread_main(void*) {
  serve_tasks();
  return nullptr;
}
bool start_thread() {
  pthread_t thread;
  if (pthread_create(&thread, nullptr, thread_main, nullptr) != 0) return false;
  pthread_detach(thread);
  return true;
}
#endif

}  // namespace

bool start_on_second_thread(void (*task)(void* context), void* context) {
  take_lock();
  while (task_pending) wait_for_change();  // one task at a time
  if (!thread_started) thread_started = start_thread();
  if (thread_started) {
    handed_task = task;
    handed_context = context;
    task_pending = true;
    announce_change();
  }
  const bool started = thread_started;
  release_lock();
  return started;
}

void wait_for_second_thread() {
  take_lock();
  while (task_pending) wait_for_change();
  release_lock();
}

}  // namespace numerology::internal
