// Runs a fuzz driver without libFuzzer: every file of the seed corpora first, then random mutations
// of them until the time given is up. Built with the sanitizers, a fault in the reader stops the
// run with the sanitizer's report; the input that caused it is written first, so the fault can be
// replayed by giving that file as the corpus.
//
//     fuzz_filter_parser [--seconds N] [--seed S] [--max-len N] [--artifacts DIR] CORPUS...
//
// A CORPUS is a folder of seed files or a single file. Without --seed the seed is taken from the
// clock; it is printed, so a run can be repeated.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// Present when the program is built with a sanitizer: called before it ends the program.
extern "C" void __sanitizer_set_death_callback(void (*callback)(void)) __attribute__((weak));

namespace {

namespace fs = std::filesystem;
using Bytes = std::string;

struct Options {
    double seconds = 10;
    uint64_t seed = 0;
    bool seedGiven = false;
    size_t maxLen = 4096;
    fs::path artifacts = ".";
    std::vector<fs::path> corpora;
};

// The input being run, written out when the run dies on it.
const Bytes* g_current = nullptr;
fs::path g_artifactPath;

// Written with plain system calls: it may run in a signal handler.
void writeCurrentInput() {
    if (!g_current) return;
    const int fd = ::open(g_artifactPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    for (size_t at = 0; at < g_current->size();) {
        const ssize_t n = ::write(fd, g_current->data() + at, g_current->size() - at);
        if (n <= 0) break;
        at += static_cast<size_t>(n);
    }
    ::close(fd);
    static constexpr char kSaid[] = "fuzz: the failing input is written to the artefacts folder\n";
    (void)!::write(STDERR_FILENO, kSaid, sizeof kSaid - 1);
}

void onSanitizerDeath() { writeCurrentInput(); }

// A driver's own check that fails aborts: the input is kept before the program ends.
extern "C" void onAbort(int) {
    writeCurrentInput();
    ::signal(SIGABRT, SIG_DFL);
    ::raise(SIGABRT);
}

[[noreturn]] void onTerminate() {
    std::fprintf(stderr, "fuzz: an exception left the driver\n");
    writeCurrentInput();
    std::abort();
}

[[noreturn]] void usage(const std::string& why) {
    std::cerr << why << "\nusage: fuzz_<driver> [--seconds N] [--seed S] [--max-len N] [--artifacts DIR] CORPUS...\n";
    std::exit(2);
}

Options parseOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) usage(std::string(a) + " needs a value");
            return argv[++i];
        };
        try {
            if (a == "--seconds") o.seconds = std::stod(value());
            else if (a == "--seed") {
                o.seed = std::stoull(value());
                o.seedGiven = true;
            } else if (a == "--max-len") o.maxLen = std::stoul(value());
            else if (a == "--artifacts") o.artifacts = value();
            else if (a.starts_with("--")) usage("unknown option " + std::string(a));
            else o.corpora.emplace_back(a);
        } catch (const std::logic_error&) { usage("not a number after " + std::string(a)); }
    }
    if (o.seconds < 0 || o.maxLen == 0) usage("--seconds must be 0 or more and --max-len above 0");
    return o;
}

Bytes readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<Bytes> loadSeeds(const std::vector<fs::path>& corpora) {
    std::vector<fs::path> files;
    for (const auto& c : corpora) {
        if (fs::is_regular_file(c)) {
            files.push_back(c);
            continue;
        }
        if (!fs::is_directory(c)) usage("no corpus at " + c.string());
        for (const auto& e : fs::directory_iterator(c))
            if (e.is_regular_file()) files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    std::vector<Bytes> seeds;
    for (const auto& f : files) seeds.push_back(readFile(f));
    if (seeds.empty()) seeds.emplace_back();
    return seeds;
}

// Words of the seeds (runs of letters and digits, and runs of punctuation) to insert whole:
// a reader's keywords and operators are found far sooner this way than byte by byte.
std::vector<Bytes> tokensOf(const std::vector<Bytes>& seeds) {
    std::vector<Bytes> tokens;
    for (const auto& s : seeds) {
        size_t i = 0;
        while (i < s.size()) {
            const bool word = std::isalnum(static_cast<unsigned char>(s[i])) != 0;
            size_t j = i + 1;
            while (j < s.size() && j - i < 32 && (std::isalnum(static_cast<unsigned char>(s[j])) != 0) == word &&
                   !std::isspace(static_cast<unsigned char>(s[j])))
                ++j;
            if (!std::isspace(static_cast<unsigned char>(s[i]))) tokens.push_back(s.substr(i, j - i));
            i = j;
        }
    }
    std::sort(tokens.begin(), tokens.end());
    tokens.erase(std::unique(tokens.begin(), tokens.end()), tokens.end());
    return tokens;
}

class Mutator {
public:
    Mutator(uint64_t seed, const std::vector<Bytes>& seeds, size_t maxLen)
        : rng_(seed), seeds_(seeds), tokens_(tokensOf(seeds)), maxLen_(maxLen) {}

    Bytes next() {
        Bytes b = seeds_[below(seeds_.size())];
        const size_t steps = 1 + below(8);
        for (size_t i = 0; i < steps; ++i) mutate(b);
        if (b.size() > maxLen_) b.resize(maxLen_);
        return b;
    }

private:
    size_t below(size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }
    char anyByte() { return static_cast<char>(below(256)); }
    char interestingByte() {
        static constexpr unsigned char kBytes[] = {0,   1,   0x7F, 0x80, 0xFF, 0xFE, 0xC0, 0xE2, 0xF0, '\'',
                                                   '"', '(', ')',  '\n', '\r', '[',  ']',  '=',  ' '};
        return static_cast<char>(kBytes[below(sizeof kBytes)]);
    }

    void mutate(Bytes& b) {
        switch (below(9)) {
            case 0:  // flip a bit
                if (!b.empty()) b[below(b.size())] ^= static_cast<char>(1u << below(8));
                break;
            case 1:  // set a byte
                if (!b.empty()) b[below(b.size())] = anyByte();
                break;
            case 2:  // set a byte that readers treat specially
                if (!b.empty()) b[below(b.size())] = interestingByte();
                break;
            case 3:  // insert a few bytes
                b.insert(below(b.size() + 1), Bytes(1 + below(4), anyByte()));
                break;
            case 4: {  // remove a range
                if (b.empty()) break;
                const size_t at = below(b.size());
                b.erase(at, 1 + below(std::min<size_t>(b.size() - at, 16)));
                break;
            }
            case 5: {  // repeat a range
                if (b.empty()) break;
                const size_t at = below(b.size());
                const Bytes part = b.substr(at, 1 + below(std::min<size_t>(b.size() - at, 64)));
                const size_t times = 1 + below(8);
                for (size_t i = 0; i < times && b.size() < maxLen_; ++i) b.insert(below(b.size() + 1), part);
                break;
            }
            case 6: {  // splice with another seed
                const Bytes& other = seeds_[below(seeds_.size())];
                const size_t cut = below(b.size() + 1), from = below(other.size() + 1);
                b = b.substr(0, cut) + other.substr(from);
                break;
            }
            case 7:  // insert a word of the seeds
                if (!tokens_.empty()) b.insert(below(b.size() + 1), tokens_[below(tokens_.size())]);
                break;
            default: {  // change a 16- or 32-bit number in place (sizes and counts of binary files)
                if (b.size() < 4) break;
                const size_t at = below(b.size() - 3);
                static constexpr uint32_t kValues[] = {0, 1, 0x7FFF, 0x8000, 0xFFFF, 0x7FFFFFFF, 0xFFFFFFFF};
                uint32_t v = kValues[below(std::size(kValues))];
                if (below(2)) v = static_cast<uint32_t>(below(1u << 16));
                const size_t width = below(2) ? 2 : 4;
                for (size_t i = 0; i < width; ++i) b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
                break;
            }
        }
    }

    std::mt19937_64 rng_;
    const std::vector<Bytes>& seeds_;
    std::vector<Bytes> tokens_;
    size_t maxLen_;
};

void runOne(const Bytes& input) {
    g_current = &input;
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    g_current = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    Options o = parseOptions(argc, argv);
    if (!o.seedGiven) o.seed = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    std::error_code ec;
    fs::create_directories(o.artifacts, ec);
    g_artifactPath = o.artifacts / ("crash-" + fs::path(argv[0]).filename().string() + "-" + std::to_string(o.seed));
    if (__sanitizer_set_death_callback) __sanitizer_set_death_callback(onSanitizerDeath);
    ::signal(SIGABRT, onAbort);
    std::fprintf(stderr, "fuzz: should an input fail, it is written to %s\n", g_artifactPath.c_str());
    std::set_terminate(onTerminate);

    const std::vector<Bytes> seeds = loadSeeds(o.corpora);
    for (const auto& s : seeds) runOne(s);

    Mutator mutator(o.seed, seeds, o.maxLen);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(o.seconds);
    uint64_t runs = 0;
    while (std::chrono::steady_clock::now() < end) {
        const Bytes input = mutator.next();
        runOne(input);
        ++runs;
    }
    std::printf("fuzz: %zu seeds and %llu mutated inputs run without a fault (seed %llu)\n", seeds.size(),
                static_cast<unsigned long long>(runs), static_cast<unsigned long long>(o.seed));
    return 0;
}
