/*
 * Reads the machine identity and the host name once each, caching them in function-local statics.
 * The identity is the first nonempty first line of the two files below.
 */
#include "platform/sys/machine.h"

#include <unistd.h>

#include <fstream>

namespace plat::sys {

const std::string& machineId() {
    static const std::string id = [] {
        for (const char* file : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
            std::ifstream in(file);
            std::string line;
            if (std::getline(in, line) && !line.empty()) return line;
        }
        return std::string();
    }();
    return id;
}

const std::string& hostName() {
    static const std::string name = [] {
        char host[256] = {};
        ::gethostname(host, sizeof host - 1);
        return std::string(host);
    }();
    return name;
}

}  // namespace plat::sys
