#pragma once
// The close never waits on the disk without end: a disk that stops answering (a network share
// gone, a dying USB stick) costs the changes not yet written, told by name, never the session.
// A write given up on is left to finish, or not, on its own thread; the program then ends without
// waiting for it.
#include <chrono>
#include <future>
#include <memory>
#include <string>

namespace vardo::app {

using Deadline = std::chrono::steady_clock::time_point;

// How long the close waits on the disk in all, leaving room under the 5 s in which a close
// ends whatever the disk does.
inline constexpr std::chrono::milliseconds kCloseDiskLimit{4000};

// Whether a write was given up on: the program must then end without waiting for its threads.
bool writesAbandoned();

// "Le disque ne répond pas : …" naming what could not be written and the time waited.
std::string diskNotResponding(const std::string& what, std::chrono::milliseconds waited);

namespace detail {
// Kept until the program ends, never destroyed (so never waited for), and still reachable.
void keepAbandoned(std::shared_ptr<void> write);
}

// Waits for the write until the deadline: true when it ended (its outcome is then ready), false
// when the time ran out; the write is then given up on and `write` left empty.
template <typename T>
bool finishedBefore(std::future<T>& write, Deadline deadline) {
    if (write.wait_until(deadline) == std::future_status::ready) return true;
    // A future of std::async waits for its thread when destroyed: this one never is.
    detail::keepAbandoned(std::make_shared<std::future<T>>(std::move(write)));
    return false;
}

}  // namespace vardo::app
