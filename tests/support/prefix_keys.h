// Keys of stored cases where one begins the other, each pair in both orders:
// every program keeps them as two cases.
#pragma once

namespace testsupport {

struct KeyPair {
    const char* first;
    const char* second;
};

inline constexpr KeyPair kKeysThatBeginOneAnother[] = {{"123", "1234"}, {"1234", "123"}, {"n1", "n12"}, {"n12", "n1"}};

}  // namespace testsupport
