#pragma once
// The module-wide print lock: label jobs that print to a port, rather than through the spooler,
// hold it for the whole job, so the labels of one box come out before the next box's.
#include <mutex>

// A lock on a cache line of its own, so the threads that wait on it do not slow the data next to it.
struct alignas(64) TFixCriticalSection {
    std::mutex mutex;
};

TFixCriticalSection& TravaImpressao();
