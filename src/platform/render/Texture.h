#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace platform {

// Memory for pixels that starts as zeros without being written: the system maps pages of zeros
// and a page costs only once something is drawn into it, so a large texture that is mostly empty
// (an atlas) is cheap to make.
template <class T>
struct ZeroedAllocator {
    using value_type = T;
    ZeroedAllocator() = default;
    template <class U>
    ZeroedAllocator(const ZeroedAllocator<U>&) {}
    T* allocate(size_t count) {
        if (void* memory = std::calloc(count, sizeof(T))) return static_cast<T*>(memory);
        throw std::bad_alloc();
    }
    void deallocate(T* memory, size_t) { std::free(memory); }
    // Value-initialising is left to calloc's zeros.
    template <class U>
    void construct(U*) noexcept {}
    template <class U, class... Args>
    void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
    bool operator==(const ZeroedAllocator&) const { return true; }
};

using PixelBuffer = std::vector<uint8_t, ZeroedAllocator<uint8_t>>;

// RGBA pixels (rows from the bottom up, as the graphics card reads them) that the renderer uploads
// when it first draws with them and again after MarkChanged.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    Texture(int width, int height);

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    PixelBuffer& Pixels() { return m_Pixels; }
    const PixelBuffer& Pixels() const { return m_Pixels; }
    void MarkChanged() { MarkChanged(m_Width, m_Height); }
    // Only the bottom-left `width` x `height` pixels hold anything (the rest are zeros that are
    // never sampled): uploads stop there.
    void MarkChanged(int width, int height);
    int UsedWidth() const { return m_UsedWidth; }
    int UsedHeight() const { return m_UsedHeight; }
    uint32_t Id() const { return m_Id; }
    uint32_t Version() const { return m_Version; }

private:
    int m_Width;
    int m_Height;
    int m_UsedWidth;
    int m_UsedHeight;
    PixelBuffer m_Pixels;
    uint32_t m_Id;
    uint32_t m_Version = 1;
};

} // namespace platform
