// SPDX-License-Identifier: MIT
// The icon as the desktop shows it at its small sizes: drawn for each size on its own
// pixel grid, so it is crisp there, with the six strings evenly spaced, the nut across
// them and a few dots.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace
{

struct Pixel
{
    int r, g, b, a;
    bool IsInk() const { return a == 255 && r < 64 && g < 64 && b < 64; }
    bool IsDot() const { return a == 255 && r >= 160 && g < 64 && b < 64; }
};

class CIcon
{
public:
    explicit CIcon(int nSize)
    {
        const char* pszDir = std::getenv("VELANTRO_ICON_DIR");
        m_strPath = std::string(pszDir ? pszDir : "") + "/" + std::to_string(nSize) + "x" + std::to_string(nSize) +
                    "/velantro.png";
        m_pPixbuf = gdk_pixbuf_new_from_file(m_strPath.c_str(), nullptr);
    }
    ~CIcon()
    {
        if (m_pPixbuf)
            g_object_unref(m_pPixbuf);
    }
    CIcon(const CIcon&) = delete;
    CIcon& operator=(const CIcon&) = delete;

    bool IsLoaded() const { return m_pPixbuf != nullptr; }
    const std::string& Path() const { return m_strPath; }
    int Width() const { return gdk_pixbuf_get_width(m_pPixbuf); }
    int Height() const { return gdk_pixbuf_get_height(m_pPixbuf); }
    Pixel At(int x, int y) const
    {
        const guchar* p = gdk_pixbuf_read_pixels(m_pPixbuf) + y * gdk_pixbuf_get_rowstride(m_pPixbuf) +
                          x * gdk_pixbuf_get_n_channels(m_pPixbuf);
        return {p[0], p[1], p[2], gdk_pixbuf_get_has_alpha(m_pPixbuf) ? p[3] : 255};
    }

private:
    std::string m_strPath;
    GdkPixbuf* m_pPixbuf = nullptr;
};

// Runs of neighbouring indexes whose test holds: (first, length).
template <class Test>
std::vector<std::pair<int, int>> Runs(int nCount, Test&& test)
{
    std::vector<std::pair<int, int>> runs;
    for (int i = 0; i < nCount; ++i)
    {
        if (!test(i))
            continue;
        if (!runs.empty() && runs.back().first + runs.back().second == i)
            ++runs.back().second;
        else
            runs.push_back({i, 1});
    }
    return runs;
}

class IconTest : public testing::TestWithParam<int>
{
};

TEST_P(IconTest, IsCrispWithSixEvenlySpacedStringsTheNutAndDots)
{
    const int nSize = GetParam();
    const CIcon icon(nSize);
    ASSERT_TRUE(icon.IsLoaded()) << icon.Path();
    ASSERT_EQ(icon.Width(), nSize);
    ASSERT_EQ(icon.Height(), nSize);

    // Crisp: no pixel blends an edge, and a handful of colours draw it all.
    std::set<std::tuple<int, int, int, int>> colours;
    for (int y = 0; y < nSize; ++y)
        for (int x = 0; x < nSize; ++x)
        {
            const Pixel p = icon.At(x, y);
            EXPECT_TRUE(p.a == 0 || p.a == 255) << "pixel " << x << ", " << y << " is partly transparent";
            colours.insert({p.r, p.g, p.b, p.a});
        }
    EXPECT_LE(colours.size(), 16u);

    // A string is a column inked over at least half the height.
    const auto strings = Runs(nSize, [&](int x) {
        int nInk = 0;
        for (int y = 0; y < nSize; ++y)
            nInk += icon.At(x, y).IsInk() ? 1 : 0;
        return 2 * nInk >= nSize;
    });
    ASSERT_EQ(strings.size(), 6u);
    for (std::size_t i = 1; i < strings.size(); ++i)
    {
        EXPECT_EQ(strings[i].second, strings[0].second) << "string " << i << " is not as wide as the first";
        EXPECT_EQ(strings[i].first - strings[i - 1].first, strings[1].first - strings[0].first)
            << "string " << i << " is not where even spacing puts it";
    }
    const int nLeft = strings.front().first;
    const int nRight = strings.back().first + strings.back().second;

    // The nut: the first rows inked right across the strings, thicker than a fret line.
    const auto across = Runs(nSize, [&](int y) {
        for (int x = nLeft; x < nRight; ++x)
            if (!icon.At(x, y).IsInk())
                return false;
        return true;
    });
    ASSERT_GE(across.size(), 2u) << "no nut and frets";
    EXPECT_GE(across.front().second, 2) << "the nut is no thicker than a line";
    EXPECT_GT(across.front().second, across.back().second) << "the nut is no thicker than a fret";

    // Two or three dots, each on a string.
    int nDots = 0;
    for (const auto& [x, nWidth] : strings)
    {
        const auto dots = Runs(nSize, [&, x = x](int y) { return icon.At(x, y).IsDot(); });
        nDots += static_cast<int>(dots.size());
    }
    EXPECT_GE(nDots, 2);
    EXPECT_LE(nDots, 3);
}

INSTANTIATE_TEST_SUITE_P(Sizes, IconTest, testing::Values(16, 24, 32, 48),
                         [](const testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "px"; });

} // namespace
