// SPDX-License-Identifier: MIT
#pragma once

class wxWindow;

// Has the toolkit report every pointer motion over the window, from the time it is shown.
// wxWidgets asks GTK for motion hints: GTK then reports one motion and drops the next
// ones until the pointer's position is asked for again, so a fast drag loses the motions
// that come while its handler runs, and the last motion of a sweep for good.
void ReportEveryMotion(wxWindow* pWnd);
