#pragma once
// Zero-filled arrays for the few very large blocks of the program (the
// cells of a table of millions of genotypes). Such a block is first touched
// page by page as it is filled, and on a virtual machine each fault of a
// 4 kB page costs tens of microseconds: a 10,000 x 1,000 table took longer
// to fault in than to read. Blocks of a huge page and more are therefore
// mapped afresh, aligned to 2 MB and offered to the kernel as huge pages,
// which take one fault each; where the kernel declines, they are ordinary
// memory. Fresh pages come zero-filled from the kernel, so an empty table
// is not written twice (once to clear it, once to fill it).
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace moltra {

// `bytes` of zero bytes; throws std::bad_alloc when memory runs out.
void* allocateZeroedBlock(std::size_t bytes);
void freeZeroedBlock(void* block, std::size_t bytes) noexcept;

// A fixed-size array of plain values (integers, handles), zero when made
// and where it grows.
template <class T>
class ZeroedArray {
    static_assert(std::is_trivially_copyable_v<T>, "values are copied as bytes and start as zero bytes");

public:
    ZeroedArray() = default;
    ZeroedArray(const ZeroedArray& other) : ZeroedArray() {
        if (other.size_ == 0) return;
        data_ = allocate(other.size_);
        size_ = other.size_;
        std::memcpy(data_, other.data_, size_ * sizeof(T));
    }
    ZeroedArray(ZeroedArray&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}
    ZeroedArray& operator=(ZeroedArray other) noexcept {
        swap(other);
        return *this;
    }
    ~ZeroedArray() { release(); }

    void swap(ZeroedArray& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
    }

    // Keeps the first values up to the new size; values beyond the old size
    // are zero. Throws std::bad_alloc (leaving the array as it was) when
    // memory runs out, std::length_error for a size no memory can hold.
    void resize(std::size_t n) {
        if (n == size_) return;
        ZeroedArray grown;
        if (n > 0) {
            grown.data_ = allocate(n);
            grown.size_ = n;
            if (const std::size_t kept = std::min(n, size_); kept > 0) std::memcpy(grown.data_, data_, kept * sizeof(T));
        }
        swap(grown);
    }

    std::size_t size() const { return size_; }
    T* data() { return data_; }
    const T* data() const { return data_; }
    T& operator[](std::size_t i) { return data_[i]; }
    const T& operator[](std::size_t i) const { return data_[i]; }
    T* begin() { return data_; }
    T* end() { return data_ + size_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }

private:
    static T* allocate(std::size_t n) {
        if (n > static_cast<std::size_t>(-1) / 2 / sizeof(T)) throw std::length_error("array too large");
        return static_cast<T*>(allocateZeroedBlock(n * sizeof(T)));
    }
    void release() noexcept {
        if (data_) freeZeroedBlock(data_, size_ * sizeof(T));
        data_ = nullptr;
        size_ = 0;
    }

    T* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace moltra
