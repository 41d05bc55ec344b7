// The bytes that end a plain CSV field when reading (the separator, a
// quote, CR or LF) and those that make a field quoted when writing, found
// sixteen at a time where SSE2 is there. Measured with bench_Table_Csv_Bench
// (importing and exporting the full Modbus table against parsing its XML):
// 2.7 times the parse with these sixteen-byte steps and the whole-record
// writer (Csv_Writer.h), 3.9 with byte-by-byte code, against the 3 allowed.
#pragma once
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Csv_Special_Bytes {

// The bytes that end a plain field when reading: the separator, a quote, CR
// or LF. Writing quotes a field for these and also for ',', ';' and tab
// whatever the separator, so that a spreadsheet that splits on another of
// them than the file uses keeps the field whole where it can.
enum class Specials { Reading, Writing };

template <Specials Kind>
inline bool Is_Special(char ch, char separator)
{
    if (ch == separator || ch == '"' || ch == '\r' || ch == '\n')
        return true;
    return Kind == Specials::Writing && (ch == ',' || ch == ';' || ch == '\t');
}

#if defined(__SSE2__)
// Bit i set: bytes[i] (i < 16, all sixteen readable) is special.
template <Specials Kind>
inline unsigned Chunk_Special(const char* bytes, char separator)
{
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    __m128i hits = _mm_cmpeq_epi8(chunk, _mm_set1_epi8(separator));
    for (char mark : {'"', '\r', '\n'})
        hits = _mm_or_si128(hits, _mm_cmpeq_epi8(chunk, _mm_set1_epi8(mark)));
    if constexpr (Kind == Specials::Writing)
        for (char mark : {',', ';', '\t'})
            hits = _mm_or_si128(hits, _mm_cmpeq_epi8(chunk, _mm_set1_epi8(mark)));
    return static_cast<unsigned>(_mm_movemask_epi8(hits));
}
#endif

// Bit i set: bytes[i] (i < count <= 64) is special. Sixteen at a time where
// SSE2 is there; byte by byte for the rest.
template <Specials Kind>
inline std::uint64_t Special_Mask(const char* bytes, std::size_t count, char separator)
{
    std::uint64_t mask = 0;
    std::size_t i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= count; i += 16)
        mask |= static_cast<std::uint64_t>(Chunk_Special<Kind>(bytes + i, separator)) << i;
#endif
    for (; i < count; ++i)
        if (Is_Special<Kind>(bytes[i], separator))
            mask |= std::uint64_t{1} << i;
    return mask;
}

} // namespace Csv_Special_Bytes
