// SPDX-License-Identifier: MIT
#include "x_display.h"

#include "png_writer.h"
#include "wait_until.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <atomic>

namespace
{

// Windows may go between a query and the next look at them: such errors are expected.
int IgnoreXError(Display*, XErrorEvent*)
{
    return 0;
}

int Channel(unsigned long nPixel, unsigned long nMask)
{
    if (nMask == 0)
        return 0;
    int nShift = 0;
    while (!((nMask >> nShift) & 1))
        ++nShift;
    const unsigned long nMax = nMask >> nShift;
    return static_cast<int>(((nPixel & nMask) >> nShift) * 255 / nMax);
}

} // namespace

CRgb CScreenImage::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
        return {-1, -1, -1};
    const std::size_t n = (static_cast<std::size_t>(y) * m_nWidth + x) * 3;
    return {m_rgb[n], m_rgb[n + 1], m_rgb[n + 2]};
}

bool CScreenImage::Save(const std::string& strPath) const
{
    return WritePng(strPath, m_nWidth, m_nHeight, m_rgb);
}

CScreenImage CScreenImage::Crop(int x, int y, int nWidth, int nHeight) const
{
    CScreenImage part;
    if (x < 0 || y < 0 || x >= m_nWidth || y >= m_nHeight)
        return part;
    part.m_nWidth = std::min(nWidth, m_nWidth - x);
    part.m_nHeight = std::min(nHeight, m_nHeight - y);
    for (int row = y; row < y + part.m_nHeight; ++row)
    {
        const auto it = m_rgb.begin() + (static_cast<std::ptrdiff_t>(row) * m_nWidth + x) * 3;
        part.m_rgb.insert(part.m_rgb.end(), it, it + part.m_nWidth * 3);
    }
    return part;
}

std::string DescribeDifference(const CScreenImage& a, const CScreenImage& b, int nLevels)
{
    if (a.m_nWidth != b.m_nWidth || a.m_nHeight != b.m_nHeight)
        return "sizes " + std::to_string(a.m_nWidth) + "x" + std::to_string(a.m_nHeight) + " and " +
               std::to_string(b.m_nWidth) + "x" + std::to_string(b.m_nHeight);
    int nCount = 0, nLeft = a.m_nWidth, nTop = a.m_nHeight, nRight = -1, nBottom = -1;
    for (int y = 0; y < a.m_nHeight; ++y)
        for (int x = 0; x < a.m_nWidth; ++x)
        {
            const CRgb p = a.At(x, y), q = b.At(x, y);
            if (std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) <= nLevels)
                continue;
            ++nCount;
            nLeft = std::min(nLeft, x);
            nTop = std::min(nTop, y);
            nRight = std::max(nRight, x);
            nBottom = std::max(nBottom, y);
        }
    if (nCount == 0)
        return "";
    return std::to_string(nCount) + " pixels differ, within " + std::to_string(nRight - nLeft + 1) + "x" +
           std::to_string(nBottom - nTop + 1) + " at (" + std::to_string(nLeft) + ", " + std::to_string(nTop) + ")";
}

CXDisplay::CXDisplay() = default;

CXDisplay::~CXDisplay()
{
    if (m_pDisplay)
        XCloseDisplay(m_pDisplay);
    m_pDisplay = nullptr;
}

bool CXDisplay::Open()
{
    if (!m_pDisplay)
    {
        // Tests watch the screen from a second thread, on a connection of its own.
        static const bool bThreads = XInitThreads() != 0;
        (void)bThreads;
        XSetErrorHandler(IgnoreXError);
        // A busy server's full listen queue refuses a connection for a moment.
        int nErrno = 0;
        WaitUntil(
            [&] {
                m_pDisplay = XOpenDisplay(nullptr);
                nErrno = errno;
                return m_pDisplay != nullptr;
            },
            kPatienceMs, 50);
        const char* pszName = XDisplayName(nullptr);
        int nEvent = 0, nError = 0, nMajor = 0, nMinor = 0;
        if (!m_pDisplay)
            m_strError = std::string("cannot open the X display ") + pszName + ": " + std::strerror(nErrno);
        else if (!XTestQueryExtension(m_pDisplay, &nEvent, &nError, &nMajor, &nMinor))
        {
            m_strError = std::string("the X display ") + pszName + " has no XTest extension";
            XCloseDisplay(m_pDisplay);
            m_pDisplay = nullptr;
        }
    }
    return m_pDisplay != nullptr;
}

unsigned long CXDisplay::InternAtom(const char* pszName)
{
    return XInternAtom(m_pDisplay, pszName, False);
}

std::vector<CXDisplay::Window> CXDisplay::TopLevelWindows(pid_t nPid)
{
    std::vector<Window> result;
    if (!m_pDisplay)
        return result;
    ::Window root = 0, parent = 0;
    ::Window* pChildren = nullptr;
    unsigned int nCount = 0;
    if (!XQueryTree(m_pDisplay, DefaultRootWindow(m_pDisplay), &root, &parent, &pChildren, &nCount))
        return result;
    for (unsigned int i = 0; i < nCount; ++i)
    {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(m_pDisplay, pChildren[i], &attributes) ||
            attributes.map_state != IsViewable)
            continue;
        if (nPid >= 0)
        {
            Atom nType = 0;
            int nFormat = 0;
            unsigned long nItems = 0, nAfter = 0;
            unsigned char* pData = nullptr;
            const bool bOwn =
                XGetWindowProperty(m_pDisplay, pChildren[i], InternAtom("_NET_WM_PID"), 0, 1, False,
                                   XA_CARDINAL, &nType, &nFormat, &nItems, &nAfter, &pData) == Success &&
                pData && nItems == 1 && *reinterpret_cast<unsigned long*>(pData) == static_cast<unsigned long>(nPid);
            if (pData)
                XFree(pData);
            if (!bOwn)
                continue;
        }
        result.push_back(pChildren[i]);
    }
    if (pChildren)
        XFree(pChildren);
    return result;
}

std::string CXDisplay::GetTitle(Window window)
{
    std::string strTitle;
    if (!m_pDisplay)
        return strTitle;
    Atom nType = 0;
    int nFormat = 0;
    unsigned long nItems = 0, nAfter = 0;
    unsigned char* pData = nullptr;
    if (XGetWindowProperty(m_pDisplay, window, InternAtom("_NET_WM_NAME"), 0, 1024, False,
                           InternAtom("UTF8_STRING"), &nType, &nFormat, &nItems, &nAfter, &pData) == Success &&
        pData && nFormat == 8)
        strTitle.assign(reinterpret_cast<char*>(pData), nItems);
    if (pData)
        XFree(pData);
    if (strTitle.empty())
    {
        char* pszName = nullptr;
        if (XFetchName(m_pDisplay, window, &pszName) && pszName)
        {
            strTitle = pszName;
            XFree(pszName);
        }
    }
    return strTitle;
}

CXDisplay::Window CXDisplay::WaitForWindow(const std::string& strTitle, pid_t nPid, int nTimeoutMs)
{
    Window found = 0;
    WaitUntil(
        [&] {
            for (const Window window : TopLevelWindows(nPid))
                if (GetTitle(window) == strTitle)
                    found = window;
            return found != 0;
        },
        nTimeoutMs);
    return found;
}

bool CXDisplay::WaitForWindowGone(const std::string& strTitle, pid_t nPid, int nTimeoutMs)
{
    return WaitUntil(
        [&] {
            for (const Window window : TopLevelWindows(nPid))
                if (GetTitle(window) == strTitle)
                    return false;
            return true;
        },
        nTimeoutMs);
}

CXDisplay::Rect CXDisplay::GetRect(Window window)
{
    Rect rect;
    XWindowAttributes attributes;
    ::Window child = 0;
    if (!m_pDisplay || !XGetWindowAttributes(m_pDisplay, window, &attributes) ||
        !XTranslateCoordinates(m_pDisplay, window, DefaultRootWindow(m_pDisplay), 0, 0, &rect.x,
                               &rect.y, &child))
        return {};
    rect.nWidth = attributes.width;
    rect.nHeight = attributes.height;
    return rect;
}

CScreenImage CXDisplay::Capture(const Rect& rect)
{
    CScreenImage image;
    if (!m_pDisplay || rect.nWidth <= 0 || rect.nHeight <= 0)
        return image;
    XImage* pImage = XGetImage(m_pDisplay, DefaultRootWindow(m_pDisplay), rect.x, rect.y,
                               static_cast<unsigned>(rect.nWidth), static_cast<unsigned>(rect.nHeight),
                               AllPlanes, ZPixmap);
    if (!pImage)
        return image;
    image.m_nWidth = rect.nWidth;
    image.m_nHeight = rect.nHeight;
    image.m_rgb.reserve(static_cast<std::size_t>(rect.nWidth) * rect.nHeight * 3);
    for (int y = 0; y < rect.nHeight; ++y)
        for (int x = 0; x < rect.nWidth; ++x)
        {
            const unsigned long nPixel = XGetPixel(pImage, x, y);
            image.m_rgb.push_back(static_cast<std::uint8_t>(Channel(nPixel, pImage->red_mask)));
            image.m_rgb.push_back(static_cast<std::uint8_t>(Channel(nPixel, pImage->green_mask)));
            image.m_rgb.push_back(static_cast<std::uint8_t>(Channel(nPixel, pImage->blue_mask)));
        }
    XDestroyImage(pImage);
    return image;
}

bool CXDisplay::SendProtocolMessage(Window window, const char* pszProtocol, long nToken)
{
    if (!m_pDisplay)
        return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = InternAtom("WM_PROTOCOLS");
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(InternAtom(pszProtocol));
    event.xclient.data.l[1] = CurrentTime;
    event.xclient.data.l[2] = static_cast<long>(window);
    event.xclient.data.l[3] = nToken;
    const Status nSent = XSendEvent(m_pDisplay, window, False, NoEventMask, &event);
    XFlush(m_pDisplay);
    return nSent != 0;
}

bool CXDisplay::SendCloseRequest(Window window)
{
    return SendProtocolMessage(window, "WM_DELETE_WINDOW", 0);
}

bool CXDisplay::WaitUntilIdle(Window window, int nTimeoutMs)
{
    if (!m_pDisplay)
        return false;
    // The answer goes to the root window, for whoever listens to its children.
    const ::Window root = DefaultRootWindow(m_pDisplay);
    const bool bWatching = m_nDamageEvent >= 0;
    if (!bWatching)
        XSelectInput(m_pDisplay, root, SubstructureNotifyMask);
    static std::atomic<long> nToken = 0;
    const long nMine = ++nToken;
    const auto answered = [&] {
        ReadEvents();
        return m_nAnswered == nMine;
    };
    const bool bAnswered = SendProtocolMessage(window, "_NET_WM_PING", nMine) && WaitUntil(answered, nTimeoutMs, 5);
    if (!bWatching)
        XSelectInput(m_pDisplay, root, NoEventMask);
    return bAnswered;
}

bool CXDisplay::WatchDrawing()
{
    if (!m_pDisplay)
        return false;
    if (m_nDamageEvent >= 0)
        return true;
    int nEvent = 0, nError = 0;
    if (!XDamageQueryExtension(m_pDisplay, &nEvent, &nError))
    {
        m_strError = std::string("the X display ") + XDisplayName(nullptr) + " has no DAMAGE extension";
        return false;
    }
    const ::Window root = DefaultRootWindow(m_pDisplay);
    // Drawing into any window is damage to the root window that holds it.
    XDamageCreate(m_pDisplay, root, XDamageReportRawRectangles);
    XSelectInput(m_pDisplay, root, SubstructureNotifyMask);
    XSync(m_pDisplay, False);
    m_nDamageEvent = nEvent + XDamageNotify;
    return true;
}

bool CXDisplay::WaitUntilRedrawn(int nTimeoutMs)
{
    const auto drawn = [&] {
        ReadEvents();
        return m_owedBy.empty() && m_owedAfterGone.empty();
    };
    return m_nDamageEvent >= 0 && WaitUntil(drawn, nTimeoutMs, 5);
}

void CXDisplay::ReadEvents()
{
    const ::Window root = DefaultRootWindow(m_pDisplay);
    const long nPing = static_cast<long>(InternAtom("_NET_WM_PING"));
    while (XPending(m_pDisplay) > 0)
    {
        XEvent event;
        XNextEvent(m_pDisplay, &event);
        if (event.type == ClientMessage && event.xclient.data.l[0] == nPing)
            m_nAnswered = event.xclient.data.l[3];
        else if (event.type == m_nDamageEvent)
        {
            const XRectangle& area = reinterpret_cast<const XDamageNotifyEvent&>(event).area;
            NoteDrawn({area.x, area.y, area.width, area.height});
        }
        else if (event.type == MapNotify && event.xmap.event == root && m_nDamageEvent >= 0)
        {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(m_pDisplay, event.xmap.window, &attributes) &&
                attributes.c_class == InputOutput)
            {
                const Rect rect = {attributes.x, attributes.y, attributes.width, attributes.height};
                m_shown[event.xmap.window] = rect;
                Owed owed = OwedPart(event.xmap.window, rect);
                if (owed.m_nLeft > 0)
                    m_owedBy[event.xmap.window] = std::move(owed);
            }
        }
        else if (event.type == ConfigureNotify && event.xconfigure.event == root)
        {
            const auto it = m_shown.find(event.xconfigure.window);
            if (it != m_shown.end())
                it->second = {event.xconfigure.x, event.xconfigure.y, event.xconfigure.width,
                              event.xconfigure.height};
        }
        else if (event.type == UnmapNotify && event.xunmap.event == root)
        {
            const auto it = m_shown.find(event.xunmap.window);
            if (it == m_shown.end())
                continue;
            m_owedBy.erase(it->first);
            Owed owed = OwedPart(it->first, it->second);
            if (owed.m_nLeft > 0)
                m_owedAfterGone.push_back(std::move(owed));
            m_shown.erase(it);
        }
    }
}

CXDisplay::Owed CXDisplay::OwedPart(Window window, const Rect& rect)
{
    Owed owed;
    const int nScreen = DefaultScreen(m_pDisplay);
    const int x0 = std::max(rect.x, 0), y0 = std::max(rect.y, 0);
    const int x1 = std::min(rect.x + rect.nWidth, DisplayWidth(m_pDisplay, nScreen));
    const int y1 = std::min(rect.y + rect.nHeight, DisplayHeight(m_pDisplay, nScreen));
    if (x1 <= x0 || y1 <= y0)
        return owed;
    owed.m_rect = {x0, y0, x1 - x0, y1 - y0};
    owed.m_nLeft = static_cast<std::size_t>(owed.m_rect.nWidth) * owed.m_rect.nHeight;
    owed.m_pixels.assign(owed.m_nLeft, true);
    // What a shown window above it hides is not drawn: as if it were.
    ::Window root = 0, parent = 0;
    ::Window* pChildren = nullptr;
    unsigned int nCount = 0;
    if (XQueryTree(m_pDisplay, DefaultRootWindow(m_pDisplay), &root, &parent, &pChildren, &nCount))
    {
        const auto* pAbove = std::find(pChildren, pChildren + nCount, window);
        for (auto* p = pAbove == pChildren + nCount ? pAbove : pAbove + 1; p < pChildren + nCount; ++p)
        {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(m_pDisplay, *p, &attributes) && attributes.map_state == IsViewable)
                ClearOwed(owed, {attributes.x, attributes.y, attributes.width, attributes.height});
        }
    }
    if (pChildren)
        XFree(pChildren);
    return owed;
}

void CXDisplay::NoteDrawn(const Rect& rect)
{
    for (auto it = m_owedBy.begin(); it != m_owedBy.end();)
    {
        ClearOwed(it->second, rect);
        it = it->second.m_nLeft == 0 ? m_owedBy.erase(it) : std::next(it);
    }
    for (Owed& owed : m_owedAfterGone)
        ClearOwed(owed, rect);
    std::erase_if(m_owedAfterGone, [](const Owed& owed) { return owed.m_nLeft == 0; });
}

void CXDisplay::ClearOwed(Owed& owed, const Rect& rect)
{
    const int x0 = std::max(rect.x, owed.m_rect.x), y0 = std::max(rect.y, owed.m_rect.y);
    const int x1 = std::min(rect.x + rect.nWidth, owed.m_rect.x + owed.m_rect.nWidth);
    const int y1 = std::min(rect.y + rect.nHeight, owed.m_rect.y + owed.m_rect.nHeight);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            std::vector<bool>::reference pixel =
                owed.m_pixels[static_cast<std::size_t>(y - owed.m_rect.y) * owed.m_rect.nWidth + (x - owed.m_rect.x)];
            if (pixel)
            {
                pixel = false;
                --owed.m_nLeft;
            }
        }
}

bool CXDisplay::MovePointer(int x, int y)
{
    if (!m_pDisplay || !XTestFakeMotionEvent(m_pDisplay, -1, x, y, CurrentTime))
        return false;
    XSync(m_pDisplay, False);
    return true;
}

bool CXDisplay::Button(int nButton, bool bDown)
{
    if (!m_pDisplay ||
        !XTestFakeButtonEvent(m_pDisplay, static_cast<unsigned>(nButton), bDown ? True : False, CurrentTime))
        return false;
    XSync(m_pDisplay, False);
    return true;
}

bool CXDisplay::Click(int x, int y, int nButton)
{
    return MovePointer(x, y) && Button(nButton, true) && Button(nButton, false);
}

bool CXDisplay::Key(Window focus, const std::string& strKeysym)
{
    return Key(focus, strKeysym, {});
}

bool CXDisplay::Resize(Window window, int nWidth, int nHeight)
{
    if (!m_pDisplay || nWidth <= 0 || nHeight <= 0)
        return false;
    XMoveResizeWindow(m_pDisplay, window, 0, 0, static_cast<unsigned>(nWidth), static_cast<unsigned>(nHeight));
    XSync(m_pDisplay, False);
    return true;
}

bool CXDisplay::Key(Window focus, const std::string& strKeysym, const std::vector<std::string>& held)
{
    if (!m_pDisplay)
        return false;
    std::vector<KeyCode> heldCodes;
    for (const std::string& strHeld : held)
    {
        const KeySym nHeld = XStringToKeysym(strHeld.c_str());
        const KeyCode nCode = nHeld == NoSymbol ? 0 : XKeysymToKeycode(m_pDisplay, nHeld);
        if (nCode == 0)
            return false;
        heldCodes.push_back(nCode);
    }
    const KeySym nKeysym = XStringToKeysym(strKeysym.c_str());
    const KeyCode nKeycode = nKeysym == NoSymbol ? 0 : XKeysymToKeycode(m_pDisplay, nKeysym);
    if (nKeycode == 0)
        return false;
    XSetInputFocus(m_pDisplay, focus, RevertToParent, CurrentTime);
    XSync(m_pDisplay, False);
    if (!WaitUntilIdle(focus, kPatienceMs))
        return false;
    bool bSent = true;
    for (const KeyCode nCode : heldCodes)
        bSent = XTestFakeKeyEvent(m_pDisplay, nCode, True, CurrentTime) && bSent;
    bSent = XTestFakeKeyEvent(m_pDisplay, nKeycode, True, CurrentTime) &&
            XTestFakeKeyEvent(m_pDisplay, nKeycode, False, CurrentTime) && bSent;
    for (auto it = heldCodes.rbegin(); it != heldCodes.rend(); ++it)
        bSent = XTestFakeKeyEvent(m_pDisplay, *it, False, CurrentTime) && bSent;
    XSync(m_pDisplay, False);
    return bSent;
}
