#pragma once
// Many children, each as this test program starts: the program is started once more, running the
// test that serves (servePristineForks), and that process forks a child for each request before it
// has touched any database. A child starts as a child started anew would, for a fraction of the
// cost: a start of the sanitizer build loads and relocates the module for seconds, a fork next to
// nothing. For tests that end a child at each of hundreds of moments.
//
//     PristineForks forks("PostingChild.ServesPostings", {"QRV_SERVE_POSTINGS=1"});
//     std::vector<int> statuses = forks.run({"1 /tmp/a", "2 /tmp/b"});   // waitpid() statuses
//
//     TEST(PostingChild, ServesPostings) {   // the serving side
//         if (!std::getenv("QRV_SERVE_POSTINGS")) GTEST_SKIP() << "run by PostingKilled";
//         servePristineForks([](const std::string& request) { ...; ::_exit(0); });
//     }

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace qrvtest {

class PristineForks {
public:
    // Starts the program on the test `filter` names, with `environment` ("NAME=value") added to
    // this process's. Throws std::runtime_error when it cannot start.
    PristineForks(const std::string& filter, const std::vector<std::string>& environment);
    ~PristineForks();  // the serving process is told there is no more and waited for
    PristineForks(const PristineForks&) = delete;
    PristineForks& operator=(const PristineForks&) = delete;

    // A child for each request (one line of text), all started at once; their statuses as waitpid()
    // gives them, in the requests' order. Throws std::runtime_error when the serving process is gone.
    std::vector<int> run(const std::vector<std::string>& requests);

private:
    pid_t server_ = -1;
    int requests_ = -1;  // the server's standard input
    int answers_ = -1;  // the server's descriptor 3
};

// The serving test's body: until the parent has no more, forks a child running `work` for each
// request, which must end the child (::_exit), and answers the children's statuses once all of a
// run have ended.
void servePristineForks(const std::function<void(const std::string&)>& work);

}  // namespace qrvtest
