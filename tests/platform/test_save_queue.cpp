// Saves off the frame: they reach the disk in the order they were made, a wait returns only
// once they are all done, and none is dropped when the game ends with saves still waiting.
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/save_queue.hpp"

namespace {

TEST(SaveQueue, RunsEverySaveInOrderAndFinishesThemBeforeItGoes) {
    std::vector<int> done;
    {
        plat::SaveQueue q;
        for (int i = 0; i < 5; ++i)
            q.post([&done, i] {
                // The first save is slow, as a flushed write on a busy disk is.
                if (i == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
                done.push_back(i);
            });
        q.wait();
        EXPECT_EQ(done, (std::vector<int>{0, 1, 2, 3, 4}));
        q.post([] { throw std::runtime_error("disk gone"); });
        q.post([&done] { done.push_back(5); });
        q.post([&done] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            done.push_back(6);
        });
    } // still waiting as the queue goes
    EXPECT_EQ(done, (std::vector<int>{0, 1, 2, 3, 4, 5, 6})) << "a save that throws stops no later one";
}

} // namespace
