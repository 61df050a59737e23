// SPDX-License-Identifier: MIT
// GoogleTest's main for tests that draw or open windows: the toolkit is up before the
// first test and torn down after the last.
#include "windows/win_app_testing.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/debug.h>
#include <wx/image.h>
#include <wx/string.h>

#include <cstdio>

namespace
{

// A toolkit assertion is a failure of the test that caused it, not a dialog box.
void FailOnAssert(const wxString& strFile, int nLine, const wxString& strFunc, const wxString& strCond,
                  const wxString& strMsg)
{
    ADD_FAILURE() << "wx assertion " << strCond.ToStdString() << " in " << strFunc.ToStdString() << " at "
                  << strFile.ToStdString() << ":" << nLine << ": " << strMsg.ToStdString();
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // The toolkit as the program starts it, without the test's own options.
    char* wxArgv[] = {argv[0], nullptr};
    if (!StartToolkit(1, wxArgv))
    {
        std::fprintf(stderr, "no display: the toolkit could not start\n");
        return 1;
    }
    wxTheApp->CallOnInit();
    wxInitAllImageHandlers();
    wxSetAssertHandler(FailOnAssert);
    const int nResult = RUN_ALL_TESTS();
    StopToolkit();
    return nResult;
}
