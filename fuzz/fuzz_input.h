// Takes small numbers and texts off the front of a fuzzer's input, so one input can drive a
// whole scenario. Running out of bytes gives zeros and empty texts, never an error.
#ifndef TAVREL_FUZZ_INPUT_H
#define TAVREL_FUZZ_INPUT_H

#include <cstddef>
#include <cstdint>
#include <string>

// Every fuzz target fails through this, so that the fuzzer and the corpus replay both stop on
// the input that broke a property.
#define FUZZ_CHECK(cond)                                                                           \
    do                                                                                             \
    {                                                                                              \
        if (!(cond))                                                                               \
            __builtin_trap();                                                                      \
    } while (0)

class FuzzInput
{
public:
    FuzzInput(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    bool Empty() const { return m_pos >= m_size; }
    size_t Remaining() const { return m_size - m_pos; }

    uint8_t Byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }

    uint32_t U32()
    {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = (v << 8) | Byte();
        return v;
    }

    // A value in [lo, hi].
    int Range(int lo, int hi)
    {
        const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(hi) - lo + 1);
        return static_cast<int>(lo + static_cast<int64_t>(Byte() % span));
    }

    // A text of up to the given length: a length byte, then that many bytes.
    std::string Text(size_t maxLength)
    {
        size_t n = Byte() % (maxLength + 1);
        if (n > Remaining())
            n = Remaining();
        std::string s(reinterpret_cast<const char*>(m_data + m_pos), n);
        m_pos += n;
        return s;
    }

    // Everything not yet taken.
    std::string Rest()
    {
        std::string s(reinterpret_cast<const char*>(m_data + m_pos), Remaining());
        m_pos = m_size;
        return s;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

#endif
