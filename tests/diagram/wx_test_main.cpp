// SPDX-License-Identifier: MIT
// GoogleTest main for tests that draw: the toolkit is up before the first test and torn
// down after the last.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    wxApp::SetInstance(new wxApp);
    int nWxArgc = 1;
    char* wxArgv[] = {argv[0], nullptr};
    if (!wxEntryStart(nWxArgc, wxArgv))
    {
        std::fprintf(stderr, "no display: the toolkit could not start\n");
        return 1;
    }
    wxTheApp->CallOnInit();
    wxInitAllImageHandlers();
    const int nResult = RUN_ALL_TESTS();
    wxEntryCleanup();
    return nResult;
}
