#include "platform/save_queue.hpp"

#include <exception>
#include <iostream>
#include <system_error>

namespace plat {

SaveQueue::~SaveQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void SaveQueue::post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        // The worker starts with the first save, so a run that never saves has no thread.
        if (!worker_.joinable()) {
            try {
                worker_ = std::thread([this] { work(); });
            } catch (const std::system_error&) {
                // No thread to be had: this save is made at once, as it would be without a queue.
                run(job);
                return;
            }
        }
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void SaveQueue::wait() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void SaveQueue::run(const std::function<void()>& job) {
    try {
        job();
    } catch (const std::exception& e) {
        // A save that throws is a failed save; the game goes on.
        std::cerr << "morbrindle: saving failed: " << e.what() << "\n";
    } catch (...) {
        std::cerr << "morbrindle: saving failed\n";
    }
}

void SaveQueue::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return; // stopping, and nothing left to save
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        run(job);
        lock.lock();
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
}

} // namespace plat
