#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace quantix {

// A string of bytes in 16 bytes, for the symbol and name of a unit: up to 15 bytes are held in
// place (as std::string holds them, in half its room), a longer text in one heap block of its
// exact size. A catalogue of 100,000 units thus needs no block per unit for these texts and
// 32 bytes less per unit. It reads like a const std::string; it converts to std::string_view
// and std::string, compares with either, and is set from either.
class ShortString {
public:
    static constexpr std::size_t kInPlace = 15;

    ShortString() noexcept { setEmpty(); }
    ShortString(std::string_view text) { init(text); }
    ShortString(const std::string& text) { init(text); }
    ShortString(const char* text) { init(std::string_view(text)); }
    ShortString(const ShortString& other) { init(other.view()); }
    ShortString(ShortString&& other) noexcept {
        std::memcpy(m_bytes, other.m_bytes, sizeof m_bytes);
        other.setEmpty();
    }
    ~ShortString() { release(); }

    ShortString& operator=(const ShortString& other) {
        if (this != &other) assign(other.view());
        return *this;
    }
    ShortString& operator=(ShortString&& other) noexcept {
        if (this != &other) {
            release();
            std::memcpy(m_bytes, other.m_bytes, sizeof m_bytes);
            other.setEmpty();
        }
        return *this;
    }
    ShortString& operator=(std::string_view text) {
        assign(text);
        return *this;
    }
    ShortString& operator=(const std::string& text) { return *this = std::string_view(text); }
    ShortString& operator=(const char* text) { return *this = std::string_view(text); }

    void assign(std::string_view text) {
        if (text.size() <= kInPlace) {
            // Read whole before anything is written: text may lie in this string's own bytes
            // or block.
            const Small small(text);
            release();
            small.storeIn(m_bytes);
            return;
        }
        if (!inPlace() && text.size() == size()) {
            std::memmove(heapData(), text.data(), text.size()); // the block fits exactly
            return;
        }
        ShortString made(text); // text may lie in this string's own bytes
        *this = std::move(made);
    }
    void clear() noexcept {
        release();
        setEmpty();
    }

    std::size_t size() const noexcept {
        if (inPlace()) return kInPlace - static_cast<unsigned char>(m_bytes[kInPlace]);
        std::uint32_t n;
        std::memcpy(&n, m_bytes + sizeof(char*), sizeof n);
        return n;
    }
    std::size_t length() const noexcept { return size(); }
    bool empty() const noexcept { return size() == 0; }
    // Closed by a zero byte in either form.
    const char* data() const noexcept { return inPlace() ? m_bytes : heapData(); }
    const char* c_str() const noexcept { return data(); }
    const char* begin() const noexcept { return data(); }
    const char* end() const noexcept { return data() + size(); }
    char front() const noexcept { return *data(); }
    char back() const noexcept { return data()[size() - 1]; }
    char operator[](std::size_t i) const noexcept { return data()[i]; }

    std::string_view view() const noexcept { return std::string_view(data(), size()); }
    std::string str() const { return std::string(data(), size()); }
    operator std::string_view() const noexcept { return view(); }
    operator std::string() const { return str(); }

    std::size_t find(std::string_view text, std::size_t from = 0) const noexcept {
        return view().find(text, from);
    }
    std::size_t find(char c, std::size_t from = 0) const noexcept { return view().find(c, from); }
    std::size_t rfind(char c, std::size_t from = std::string::npos) const noexcept {
        return view().rfind(c, from);
    }
    std::string substr(std::size_t from, std::size_t count = std::string::npos) const {
        return std::string(view().substr(from, count));
    }
    bool starts_with(std::string_view text) const noexcept { return view().starts_with(text); }
    bool ends_with(std::string_view text) const noexcept { return view().ends_with(text); }
    int compare(std::string_view text) const noexcept { return view().compare(text); }

    friend bool operator==(const ShortString& a, const ShortString& b) noexcept {
        return a.view() == b.view();
    }
    friend bool operator==(const ShortString& a, std::string_view b) noexcept {
        return a.view() == b;
    }
    friend bool operator==(const ShortString& a, const std::string& b) noexcept {
        return a.view() == std::string_view(b);
    }
    friend bool operator==(const ShortString& a, const char* b) noexcept {
        return a.view() == std::string_view(b);
    }
    friend std::strong_ordering operator<=>(const ShortString& a, const ShortString& b) noexcept {
        return a.view() <=> b.view();
    }
    friend std::strong_ordering operator<=>(const ShortString& a, std::string_view b) noexcept {
        return a.view() <=> b;
    }

    friend std::string operator+(const ShortString& a, std::string_view b) {
        return join(a.view(), b);
    }
    friend std::string operator+(std::string_view a, const ShortString& b) {
        return join(a, b.view());
    }
    friend std::string operator+(const ShortString& a, const ShortString& b) {
        return join(a.view(), b.view());
    }
    friend std::string operator+(const ShortString& a, const char* b) { return join(a.view(), b); }
    friend std::string operator+(const char* a, const ShortString& b) { return join(a, b.view()); }
    friend std::string operator+(const ShortString& a, const std::string& b) {
        return join(a.view(), b);
    }
    friend std::string operator+(const std::string& a, const ShortString& b) {
        return join(a, b.view());
    }
    friend std::string operator+(std::string&& a, const ShortString& b) {
        a.append(b.view());
        return std::move(a);
    }
    friend std::string operator+(const ShortString& a, char b) {
        std::string r = a.str();
        r += b;
        return r;
    }
    friend std::string operator+(char a, const ShortString& b) {
        std::string r(1, a);
        r.append(b.view());
        return r;
    }

    friend std::ostream& operator<<(std::ostream& out, const ShortString& s) {
        return out << s.view();
    }

private:
    // In place: the bytes, a zero, and in the last byte 15 - size (so that a full 15 bytes end
    // with the zero there). On the heap: the block's address, its size, and kOnHeap last.
    static constexpr char kOnHeap = static_cast<char>(0x80);

    bool inPlace() const noexcept { return m_bytes[kInPlace] != kOnHeap; }
    char* heapData() const noexcept {
        char* p;
        std::memcpy(&p, m_bytes, sizeof p);
        return p;
    }
    void setEmpty() noexcept {
        m_bytes[0] = 0;
        m_bytes[kInPlace] = static_cast<char>(kInPlace);
    }
    // Up to 15 bytes, read in two fixed-size pieces that may overlap: a unit's texts are
    // mostly this short, and package loading sets two of them per unit.
    class Small {
    public:
        explicit Small(std::string_view text) noexcept : m_size(text.size()) {
            const char* p = text.data();
            if (m_size >= 8) {
                std::memcpy(&m_head, p, 8);
                std::memcpy(&m_tail, p + m_size - 8, 8);
            } else if (m_size >= 4) {
                std::uint32_t head, tail;
                std::memcpy(&head, p, 4);
                std::memcpy(&tail, p + m_size - 4, 4);
                m_head = head;
                m_tail = tail;
            } else if (m_size > 0) {
                m_head = static_cast<unsigned char>(p[0]) |
                         std::uint64_t(static_cast<unsigned char>(p[m_size / 2])) << 8 |
                         std::uint64_t(static_cast<unsigned char>(p[m_size - 1])) << 16;
            }
        }
        void storeIn(char* bytes) const noexcept {
            if (m_size >= 8) {
                std::memcpy(bytes, &m_head, 8);
                std::memcpy(bytes + m_size - 8, &m_tail, 8);
            } else if (m_size >= 4) {
                const auto head = static_cast<std::uint32_t>(m_head);
                const auto tail = static_cast<std::uint32_t>(m_tail);
                std::memcpy(bytes, &head, 4);
                std::memcpy(bytes + m_size - 4, &tail, 4);
            } else if (m_size > 0) {
                bytes[0] = static_cast<char>(m_head);
                bytes[m_size / 2] = static_cast<char>(m_head >> 8);
                bytes[m_size - 1] = static_cast<char>(m_head >> 16);
            }
            bytes[m_size] = 0;
            bytes[kInPlace] = static_cast<char>(kInPlace - m_size);
        }

    private:
        std::size_t m_size;
        std::uint64_t m_head = 0;
        std::uint64_t m_tail = 0;
    };

    void init(std::string_view text) {
        if (text.size() <= kInPlace) {
            Small(text).storeIn(m_bytes);
            return;
        }
        if (text.size() > UINT32_MAX) throw std::length_error("ShortString");
        char* p = new char[text.size() + 1];
        std::memcpy(p, text.data(), text.size());
        p[text.size()] = 0;
        const auto n = static_cast<std::uint32_t>(text.size());
        std::memcpy(m_bytes, &p, sizeof p);
        std::memcpy(m_bytes + sizeof p, &n, sizeof n);
        m_bytes[kInPlace] = kOnHeap;
    }
    void release() noexcept {
        if (!inPlace()) delete[] heapData();
    }
    static std::string join(std::string_view a, std::string_view b) {
        std::string r;
        r.reserve(a.size() + b.size());
        r.append(a);
        r.append(b);
        return r;
    }

    char m_bytes[16];
};

static_assert(sizeof(ShortString) == 16);

} // namespace quantix
