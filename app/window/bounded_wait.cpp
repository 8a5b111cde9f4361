#include "app/window/bounded_wait.h"

#include <atomic>
#include <vector>

namespace vardo::app {
namespace {

std::atomic<bool> abandoned{false};

}  // namespace

bool writesAbandoned() {
    return abandoned;
}

namespace detail {
void keepAbandoned(std::shared_ptr<void> write) {
    // Held through a pointer that is never freed: no destructor waits for the writes at exit.
    static auto* kept = new std::vector<std::shared_ptr<void>>;
    kept->push_back(std::move(write));
    abandoned = true;
}
}  // namespace detail

std::string diskNotResponding(const std::string& what, std::chrono::milliseconds waited) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(waited).count();
    return "Le disque ne répond pas : " + what + " en " + std::to_string(seconds) +
           " secondes ; les saisies qui n'y étaient pas encore ne sont pas enregistrées";
}

}  // namespace vardo::app
