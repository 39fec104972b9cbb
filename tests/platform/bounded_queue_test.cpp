// BoundedQueue: order kept across a consumer thread, a full queue holds the producer
// back, and closing wakes whichever side waits, keeping or dropping what is queued.
#include "bounded_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace {

TEST(BoundedQueue, ItemsComeOutInOrderThroughReusedSlots) {
    BoundedQueue<std::vector<int>> queue(3);
    std::vector<int> taken;
    std::thread consumer([&] {
        const auto take = [&](std::vector<int>& item) { taken.push_back(item.at(0)); };
        while (queue.Pop(take)) {
        }
    });
    for (int i = 0; i < 100; ++i) {
        // A slot comes back with the item it held three pushes ago: the buffer is reused.
        ASSERT_TRUE(queue.Push([&](std::vector<int>& item) {
            ASSERT_TRUE(item.empty() || item[0] == i - 3);
            item.assign(1, i);
        }));
    }
    queue.Close();
    consumer.join();
    std::vector<int> expected(100);
    for (int i = 0; i < 100; ++i) {
        expected[i] = i;
    }
    EXPECT_EQ(taken, expected);
}

TEST(BoundedQueue, AFullQueueHoldsThePushUntilAnItemIsTaken) {
    BoundedQueue<int> queue(2);
    std::mutex mutex;
    std::condition_variable changed;
    int pushed = 0;
    std::thread producer([&] {
        for (int i = 1; i <= 3; ++i) {
            queue.Push([i](int& item) { item = i; });
            std::lock_guard lock(mutex);
            ++pushed;
            changed.notify_all();
        }
    });
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return pushed == 2; });
    const bool third =
        changed.wait_for(lock, std::chrono::milliseconds(100), [&] { return pushed == 3; });
    EXPECT_FALSE(third) << "the third push went into a full queue";
    lock.unlock();
    int first = 0;
    ASSERT_TRUE(queue.Pop([&](int& item) { first = item; }));
    EXPECT_EQ(first, 1);
    lock.lock();
    changed.wait(lock, [&] { return pushed == 3; });
    lock.unlock();
    producer.join();
}

TEST(BoundedQueue, CloseWakesBothSidesAndKeepsOrDropsWhatIsQueued) {
    BoundedQueue<int> queue(1);
    // A consumer waiting on an empty queue.
    std::thread consumer([&] { EXPECT_FALSE(queue.Pop([](int&) { ADD_FAILURE(); })); });
    queue.Close();
    consumer.join();

    // A producer waiting on a full queue: its item is never filled in.
    queue.Open();
    ASSERT_TRUE(queue.Push([](int& item) { item = 7; }));
    std::thread producer([&] { EXPECT_FALSE(queue.Push([](int&) { ADD_FAILURE(); })); });
    queue.Close();
    producer.join();
    // Closed, what is queued still comes out, then nothing.
    int taken = 0;
    EXPECT_TRUE(queue.Pop([&](int& item) { taken = item; }));
    EXPECT_EQ(taken, 7);
    EXPECT_FALSE(queue.Pop([](int&) { ADD_FAILURE(); }));

    // Closed dropping, nothing comes out.
    queue.Open();
    ASSERT_TRUE(queue.Push([](int& item) { item = 8; }));
    queue.CloseAndDrop();
    EXPECT_FALSE(queue.Pop([](int&) { ADD_FAILURE(); }));
}

} // namespace
