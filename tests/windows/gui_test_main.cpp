// SPDX-License-Identifier: MIT
#include "windows/win_app.h"
#include "windows/win_app_testing.h"

#include <gtest/gtest.h>

#include <wx/debug.h>
#include <wx/string.h>

#include <cstdio>

namespace
{

// A toolkit assertion is a failure of the test that caused it, not a dialog box.
void FailOnAssert(const wxString& strFile, int nLine, const wxString& strFunc,
                  const wxString& strCond, const wxString& strMsg)
{
    ADD_FAILURE() << "wx assertion " << strCond.ToStdString() << " in " << strFunc.ToStdString()
                  << " at " << strFile.ToStdString() << ":" << nLine << ": "
                  << strMsg.ToStdString();
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    if (!StartToolkit(argc, argv))
    {
        std::fprintf(stderr, "no display for the window tests\n");
        return 1;
    }
    wxSetAssertHandler(FailOnAssert);
    const int nResult = RUN_ALL_TESTS();
    StopToolkit();
    return nResult;
}
