// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// The nothrow allocations of the code under test, failing on demand and
// watched for leaks.
//
// The library allocates only with nothrow new, whose failure is a null
// result. This test program replaces the global allocation functions: while
// a Watch is alive it counts the nothrow allocations, can make chosen ones
// fail, and knows which of them are still held. Everything else (the
// throwing new of the test code, GoogleTest's own) passes through untouched.
#ifndef TARVOCAT_TESTS_FAILING_HEAP_H
#define TARVOCAT_TESTS_FAILING_HEAP_H

#include <cstddef>

namespace failing_heap {

class Watch {
public:
    Watch();
    ~Watch();
    Watch(const Watch &) = delete;
    Watch &operator=(const Watch &) = delete;

    // The k-th (1-based) nothrow allocation of the watch fails.
    void failAt(std::size_t k);
    // The k-th nothrow allocation of the watch fails, and every one after it.
    void failFrom(std::size_t k);
    // Every nothrow allocation of more than bytes fails.
    void failLargerThan(std::size_t bytes);

    std::size_t allocations() const;
    std::size_t failures() const;
    // Nothrow allocations of the watch not yet freed.
    std::size_t held() const;
};

}  // namespace failing_heap

#endif  // TARVOCAT_TESTS_FAILING_HEAP_H
