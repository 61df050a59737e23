// SPDX-License-Identifier: MIT
#include "edit_distance.h"

#include <algorithm>
#include <vector>

std::size_t EditDistance(const std::wstring& a, const std::wstring& b)
{
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i)
    {
        std::size_t nDiagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j)
        {
            const std::size_t nAbove = row[j];
            const std::size_t nCost = a[i - 1] == b[j - 1] ? 0 : 1;
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, nDiagonal + nCost});
            nDiagonal = nAbove;
        }
    }
    return row[b.size()];
}
