#pragma once
// Special files made for one test inside its own temporary folder (never the
// system's own /dev/null or /dev/full), and running a piece of a test as a normal
// user when the tests run as root.

#include <filesystem>
#include <functional>

namespace tavrin::testing {

/// A character device of the kernel's memory driver, by its minor number.
enum class MemoryDevice { Null = 3, Zero = 5, Full = 7 };

/// Makes |path| a node of |device|. False when the system does not let this user
/// make device nodes (not root, no CAP_MKNOD) or the folder refuses them (nodev):
/// the caller then skips what needs one.
bool MakeDeviceNode(const std::filesystem::path& path, MemoryDevice device);

/// Makes |path| a FIFO. False on failure.
bool MakeFifo(const std::filesystem::path& path);

/// Runs |piece| in a child process (for limits or identities that must not touch
/// the test program) and gives its exit code; -1 when it did not exit normally.
int RunInChildProcess(const std::function<int()>& piece);

/// The user id tests run |RunAsNormalUser| pieces as when they run as root.
constexpr unsigned kNormalUserId = 65534;

/// Hands |path| (a test's folder) to the normal user when running as root, so
/// that a piece run by RunAsNormalUser can work in it.
void GiveToNormalUser(const std::filesystem::path& path);

/// Runs |piece| as a user without root's powers over files and gives its result
/// (0 for success, any other value a failure the piece chose; -1 when it could
/// not run). As root it runs in a child process that has given up root for
/// kNormalUserId; otherwise it runs here.
int RunAsNormalUser(const std::function<int()>& piece);

}  // namespace tavrin::testing
