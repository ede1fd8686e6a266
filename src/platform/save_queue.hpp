// Saves that go to disk beside the game rather than inside a frame: a flushed write can take
// tens of milliseconds on a busy disk, longer than a frame lasts. One worker runs the posted
// jobs one at a time in the order they came, so a later save never lands before an earlier one.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace plat {

class SaveQueue {
public:
    SaveQueue() = default;
    // Runs every job still waiting before it goes: no save is lost at the end of the game.
    ~SaveQueue();
    SaveQueue(const SaveQueue&) = delete;
    SaveQueue& operator=(const SaveQueue&) = delete;

    void post(std::function<void()> job);
    // Returns once every job posted so far has run; whoever touches what the jobs touch
    // calls it first.
    void wait();

private:
    static void run(const std::function<void()>& job);
    void work();

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

} // namespace plat
