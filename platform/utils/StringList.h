#pragma once
// A list of std::string built with operator<<, as module paths are written:
//   utils::CStringList() << "mdl_auth" << "mdl_auth_pb_broker"
// The operators are members, so they are found from any namespace.

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace utils {

class CStringList : public std::vector<std::string>
{
public:
    CStringList() = default;
    CStringList(std::initializer_list<std::string> items) : std::vector<std::string>(items) {}

    CStringList& operator<<(std::string item) &
    {
        push_back(std::move(item));
        return *this;
    }
    CStringList&& operator<<(std::string item) &&
    {
        push_back(std::move(item));
        return std::move(*this);
    }
};

} // namespace utils
