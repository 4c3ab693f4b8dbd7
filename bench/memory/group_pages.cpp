// The resident memory of a group of processes counted once per page: what their proportional memory would be if
// no process outside the group shared a page with them, so a figure that other programs on the machine do not
// lower. Reading the page frames needs root; without them it says so and ends with status 2.
//   group_pages <pid>...     prints kilobytes
#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <unistd.h>
#include <unordered_set>
#include <vector>

namespace {

constexpr std::uint64_t Present = std::uint64_t(1) << 63;
constexpr std::uint64_t FrameMask = (std::uint64_t(1) << 55) - 1;

// Adds the frames of the process's resident pages; false when the frames cannot be read.
bool addFrames(const std::string &pid, std::unordered_set<std::uint64_t> &frames)
{
    std::ifstream maps("/proc/" + pid + "/maps");
    const int pagemap = open(("/proc/" + pid + "/pagemap").c_str(), O_RDONLY);
    if (!maps || pagemap < 0) {
        if (pagemap >= 0)
            close(pagemap);
        return false;
    }
    const auto pageSize = static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
    constexpr std::size_t Chunk = 4096; // entries read at a time
    std::vector<std::uint64_t> entries(Chunk);
    bool readable = true;
    std::string line;
    while (readable && std::getline(maps, line)) {
        std::uint64_t start = 0;
        std::uint64_t end = 0;
        if (std::sscanf(line.c_str(), "%" SCNx64 "-%" SCNx64, &start, &end) != 2
            || line.find("[vsyscall]") != std::string::npos)
            continue;
        for (std::uint64_t page = start / pageSize; readable && page < end / pageSize; page += Chunk) {
            const std::size_t wanted = static_cast<std::size_t>(std::min<std::uint64_t>(Chunk, end / pageSize - page));
            const ssize_t got = pread(pagemap, entries.data(), wanted * sizeof(std::uint64_t),
                static_cast<off_t>(page * sizeof(std::uint64_t)));
            if (got < 0)
                break; // a mapping the kernel does not report on
            for (std::size_t i = 0; i < static_cast<std::size_t>(got) / sizeof(std::uint64_t); ++i) {
                if (!(entries[i] & Present))
                    continue;
                const std::uint64_t frame = entries[i] & FrameMask;
                if (frame == 0)
                    readable = false; // frames are hidden from this user
                frames.insert(frame);
            }
        }
    }
    close(pagemap);
    return readable;
}

} // namespace

int main(int argc, char **argv)
{
    std::unordered_set<std::uint64_t> frames;
    for (int i = 1; i < argc; ++i) {
        if (!addFrames(argv[i], frames)) {
            std::fprintf(stderr, "group_pages: the page frames of process %s cannot be read\n", argv[i]);
            return 2;
        }
    }
    std::printf("%llu\n", static_cast<unsigned long long>(frames.size() * sysconf(_SC_PAGESIZE) / 1024));
    return 0;
}
