#pragma once

#include <pthread.h>

namespace Testing {

/// No thread of this process can start for as long as it exists: each would ask for a stack larger than any address
/// space, as if the memory had run out.
class NoNewThreads {
public:
    NoNewThreads() {
        pthread_getattr_default_np(&_before);
        pthread_attr_t huge;
        pthread_attr_init(&huge);
        pthread_attr_setstacksize(&huge, size_t{1} << 52);
        pthread_setattr_default_np(&huge);
        pthread_attr_destroy(&huge);
    }
    ~NoNewThreads() {
        pthread_setattr_default_np(&_before);
        pthread_attr_destroy(&_before);
    }
    NoNewThreads(const NoNewThreads&) = delete;
    NoNewThreads& operator=(const NoNewThreads&) = delete;

private:
    pthread_attr_t _before;
};

}  // namespace Testing
