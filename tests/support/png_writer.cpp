// SPDX-License-Identifier: MIT
#include "png_writer.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace
{

std::uint32_t Crc(const std::uint8_t* p, std::size_t n, std::uint32_t nCrc = 0)
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i)
        {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    nCrc = ~nCrc;
    for (std::size_t i = 0; i < n; ++i)
        nCrc = table[(nCrc ^ p[i]) & 0xFF] ^ (nCrc >> 8);
    return ~nCrc;
}

void PutBig32(std::vector<std::uint8_t>& out, std::uint32_t n)
{
    for (int nShift = 24; nShift >= 0; nShift -= 8)
        out.push_back(static_cast<std::uint8_t>(n >> nShift));
}

void PutChunk(std::vector<std::uint8_t>& out, const char* pszType, const std::vector<std::uint8_t>& data)
{
    PutBig32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t nTypeAt = out.size();
    out.insert(out.end(), pszType, pszType + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBig32(out, Crc(out.data() + nTypeAt, data.size() + 4));
}

// A zlib stream of stored deflate blocks.
std::vector<std::uint8_t> Stored(const std::vector<std::uint8_t>& raw)
{
    std::vector<std::uint8_t> z = {0x78, 0x01};
    std::size_t nAt = 0;
    do
    {
        const std::size_t nBlock = std::min<std::size_t>(65535, raw.size() - nAt);
        const bool bLast = nAt + nBlock == raw.size();
        z.push_back(bLast ? 1 : 0);
        z.push_back(static_cast<std::uint8_t>(nBlock));
        z.push_back(static_cast<std::uint8_t>(nBlock >> 8));
        z.push_back(static_cast<std::uint8_t>(~nBlock));
        z.push_back(static_cast<std::uint8_t>(~nBlock >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(nAt),
                 raw.begin() + static_cast<std::ptrdiff_t>(nAt + nBlock));
        nAt += nBlock;
    } while (nAt < raw.size());
    std::uint32_t a = 1, b = 0;
    for (const std::uint8_t n : raw)
    {
        a = (a + n) % 65521;
        b = (b + a) % 65521;
    }
    PutBig32(z, (b << 16) | a);
    return z;
}

} // namespace

bool WritePng(const std::string& strPath, int nWidth, int nHeight, const std::vector<std::uint8_t>& rgb)
{
    if (nWidth <= 0 || nHeight <= 0 || rgb.size() != static_cast<std::size_t>(nWidth) * nHeight * 3)
        return false;
    std::vector<std::uint8_t> raw;
    const std::size_t nRow = static_cast<std::size_t>(nWidth) * 3;
    for (int y = 0; y < nHeight; ++y)
    {
        raw.push_back(0); // no filter
        raw.insert(raw.end(), rgb.begin() + static_cast<std::ptrdiff_t>(y * nRow),
                   rgb.begin() + static_cast<std::ptrdiff_t>((y + 1) * nRow));
    }
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutBig32(header, static_cast<std::uint32_t>(nWidth));
    PutBig32(header, static_cast<std::uint32_t>(nHeight));
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8-bit RGB, no interlace
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", Stored(raw));
    PutChunk(out, "IEND", {});
    std::FILE* pFile = std::fopen(strPath.c_str(), "wb");
    if (!pFile)
        return false;
    const bool bWritten = std::fwrite(out.data(), 1, out.size(), pFile) == out.size();
    return std::fclose(pFile) == 0 && bWritten;
}
