// SPDX-License-Identifier: MIT
// voice_sonogram OUT.png: the spectrum over time of one pluck of the guitar's low E
// string, the steel voice (E2 at 48 kHz) beside the pocket voice (E3, an octave up, at
// 11,025 Hz), on the same axes: 0 to 5 kHz, 0 to 3 s, 80 dB of colour. For the README.
#include "pitch_model.h"
#include "plucked_string.h"
#include "plucked_voice.h"
#include "signal_analysis.h"
#include "string_voice.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace
{

constexpr int kPanelWidth = 420;
constexpr int kPanelHeight = 300;
constexpr int kMarginLeft = 48;
constexpr int kMarginTop = 28;
constexpr int kMarginBottom = 34;
constexpr int kGap = 24;
constexpr int kMarginRight = 16;
constexpr double kSeconds = 3.0;
constexpr double kTopHz = 5000.0;
constexpr double kRangeDb = 80.0;

struct SSound
{
    std::string m_strTitle;
    double m_dRate;
    std::vector<float> m_samples;
};

SSound Steel()
{
    constexpr double kRate = 48000.0;
    CPluckedString string(*FindPluckedVoice("steel"), kRate);
    string.Pluck(EqualTemperedFrequency(40));
    std::vector<float> samples(static_cast<std::size_t>(kSeconds * kRate));
    string.AddTo(samples.data(), samples.size());
    return {"steel: E2, 82.41 Hz, 48 kHz", kRate, samples};
}

SSound Pocket()
{
    // The window's low E: note-table entry 0 at the lowest string's amplitude.
    const WAVEFORMATEX format = CStringVoice::GetVoiceFormat();
    std::vector<BYTE> bytes(CStringVoice::kSampleCount);
    CStringVoice::SynthesizeSamples(format, pitch::kNoteTable[0], pitch::kAmplitude[CChord::kStringCount - 1],
                                    bytes.data());
    const double dRate = format.nSamplesPerSec;
    std::vector<float> samples(static_cast<std::size_t>(kSeconds * dRate));
    for (std::size_t i = 0; i < bytes.size(); ++i)
        samples[i] = (static_cast<float>(bytes[i]) - 128.0f) / 128.0f;
    return {"pocket: E3, 164.81 Hz, 11,025 Hz", dRate, samples};
}

// Black through blue, red and yellow to white.
void Colour(double dLevel, double& dRed, double& dGreen, double& dBlue)
{
    dLevel = std::clamp(dLevel, 0.0, 1.0);
    dRed = std::clamp(3.0 * dLevel - 1.0, 0.0, 1.0);
    dGreen = std::clamp(3.0 * dLevel - 2.0, 0.0, 1.0) * 0.8 + std::clamp(2.0 * dLevel - 1.0, 0.0, 1.0) * 0.2;
    dBlue = std::clamp(3.0 * dLevel, 0.0, 1.0) * (dLevel < 0.5 ? 1.0 : std::max(0.0, 2.0 - 3.0 * dLevel));
}

void DrawPanel(cairo_t* pCairo, const SSound& sound, int nLeft)
{
    // 43 ms Hann windows at either rate, one per pixel column.
    std::size_t nWindow = 1;
    while (static_cast<double>(nWindow) < 0.043 * sound.m_dRate)
        nWindow <<= 1;
    std::vector<std::vector<double>> columns;
    double dLoudest = 1e-12;
    for (int x = 0; x < kPanelWidth; ++x)
    {
        const auto nStart = static_cast<std::size_t>(x * kSeconds / kPanelWidth * sound.m_dRate);
        columns.push_back(signal_analysis::HannSpectrum(sound.m_samples, nStart, nWindow, nWindow));
        dLoudest = std::max(dLoudest, *std::max_element(columns.back().begin(), columns.back().end()));
    }
    cairo_surface_t* pImage = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPanelWidth, kPanelHeight);
    cairo_surface_flush(pImage);
    unsigned char* pPixels = cairo_image_surface_get_data(pImage);
    const int nStride = cairo_image_surface_get_stride(pImage);
    const double dBinHz = sound.m_dRate / static_cast<double>(nWindow);
    for (int y = 0; y < kPanelHeight; ++y)
    {
        const double dHz = (kPanelHeight - 1 - y) * kTopHz / kPanelHeight;
        const auto nBin = static_cast<std::size_t>(std::lround(dHz / dBinHz));
        for (int x = 0; x < kPanelWidth; ++x)
        {
            const double dMagnitude = nBin < columns[x].size() ? columns[x][nBin] : 0.0;
            const double dDb = 20.0 * std::log10(dMagnitude / dLoudest + 1e-12);
            double dRed = 0.0, dGreen = 0.0, dBlue = 0.0;
            Colour(1.0 + dDb / kRangeDb, dRed, dGreen, dBlue);
            auto* pPixel = reinterpret_cast<std::uint32_t*>(pPixels + y * nStride) + x;
            *pPixel = static_cast<std::uint32_t>(dRed * 255) << 16 | static_cast<std::uint32_t>(dGreen * 255) << 8 |
                      static_cast<std::uint32_t>(dBlue * 255);
        }
    }
    cairo_surface_mark_dirty(pImage);
    cairo_set_source_surface(pCairo, pImage, nLeft, kMarginTop);
    cairo_paint(pCairo);
    cairo_surface_destroy(pImage);

    cairo_set_source_rgb(pCairo, 0, 0, 0);
    cairo_set_font_size(pCairo, 13);
    cairo_move_to(pCairo, nLeft, kMarginTop - 9);
    cairo_show_text(pCairo, sound.m_strTitle.c_str());
    cairo_set_font_size(pCairo, 11);
    for (int nSecond = 0; nSecond <= static_cast<int>(kSeconds); ++nSecond)
    {
        const double dX = nLeft + nSecond * kPanelWidth / kSeconds;
        cairo_move_to(pCairo, dX - 8.0, kMarginTop + kPanelHeight + 14);
        cairo_show_text(pCairo, (std::to_string(nSecond) + " s").c_str());
    }
    for (int nKhz = 0; nKhz <= static_cast<int>(kTopHz / 1000); ++nKhz)
    {
        const double dY = kMarginTop + kPanelHeight - nKhz * 1000.0 * kPanelHeight / kTopHz;
        cairo_move_to(pCairo, nLeft - 40, std::max(dY + 4, kMarginTop + 8.0));
        cairo_show_text(pCairo, (std::to_string(nKhz) + " kHz").c_str());
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: voice_sonogram OUT.png\n");
        return 2;
    }
    const int nWidth = 2 * (kMarginLeft + kPanelWidth) + kGap + kMarginRight;
    const int nHeight = kMarginTop + kPanelHeight + kMarginBottom;
    cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, nWidth, nHeight);
    cairo_t* pCairo = cairo_create(pSurface);
    cairo_set_source_rgb(pCairo, 1, 1, 1);
    cairo_paint(pCairo);
    DrawPanel(pCairo, Steel(), kMarginLeft);
    DrawPanel(pCairo, Pocket(), 2 * kMarginLeft + kPanelWidth + kGap);
    cairo_set_font_size(pCairo, 11);
    cairo_move_to(pCairo, kMarginLeft, nHeight - 6);
    cairo_show_text(pCairo, "one pluck of the low E string; colour spans 80 dB below each panel's loudest");
    cairo_destroy(pCairo);
    const cairo_status_t status = cairo_surface_write_to_png(pSurface, argv[1]);
    cairo_surface_destroy(pSurface);
    if (status != CAIRO_STATUS_SUCCESS)
    {
        std::fprintf(stderr, "voice_sonogram: cannot write %s: %s\n", argv[1], cairo_status_to_string(status));
        return 1;
    }
    return 0;
}
