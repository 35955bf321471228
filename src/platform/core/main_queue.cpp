/*
 * Carries tasks from any thread to the one that calls drain. post appends under the mutex and
 * wakes wait_for; drain takes the whole list in one swap and runs it in posting order. An atomic
 * count lets drain return early without the lock, and a separate counter tracks work that has yet
 * to post.
 */
#include "platform/core/main_queue.h"

#include <chrono>

namespace platform {

MainQueue& MainQueue::instance() {
    static MainQueue queue;
    return queue;
}

void MainQueue::post(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
        posted_.fetch_add(1, std::memory_order_release);
        if (on_post_) on_post_();
    }
    cv_.notify_all();
}

void MainQueue::set_on_post(std::function<void()> hook) {
    std::lock_guard lock(mutex_);
    on_post_ = std::move(hook);
}

int MainQueue::drain() {
    // A task posted while this looks runs in the next frame's drain.
    if (posted_.load(std::memory_order_acquire) == 0) return 0;
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(tasks_);
        posted_.store(0, std::memory_order_release);
    }
    // The tasks run with the mutex released, so a task may itself call post; what it posts waits
    // for the next drain.
    for (auto& task : batch) task();
    return static_cast<int>(batch.size());
}

bool MainQueue::empty() const {
    std::lock_guard lock(mutex_);
    return tasks_.empty();
}

bool MainQueue::wait_for(double seconds) {
    std::unique_lock lock(mutex_);
    // The predicate covers spurious wake-ups and tasks posted before the wait began.
    return cv_.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return !tasks_.empty(); });
}

void MainQueue::begin_outstanding() {
    std::lock_guard lock(mutex_);
    ++outstanding_;
}

void MainQueue::end_outstanding() {
    std::lock_guard lock(mutex_);
    // Never goes below zero, so an unmatched end is ignored.
    if (outstanding_ > 0) --outstanding_;
}

int MainQueue::outstanding() const {
    std::lock_guard lock(mutex_);
    return outstanding_;
}

}  // namespace platform
