#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace pogen {

// What is wrong with the inputs, each at its file and line, as compilers say it.
struct Problem {
    std::string file;
    std::size_t line = 0;  // 0 when the file as a whole is at fault
    std::string message;
};

class Problems {
public:
    void add(std::string file, std::size_t line, std::string message) {
        list_.push_back({std::move(file), line, std::move(message)});
    }
    bool empty() const { return list_.empty(); }
    const std::vector<Problem>& list() const { return list_; }

private:
    std::vector<Problem> list_;
};

}  // namespace pogen
