// SPDX-License-Identifier: MIT
#include "sound_file.h"

#include "string_voice.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>

namespace
{

// libsndfile's virtual file over a string, so that a format that goes back to fill in
// its header can do so before a single byte reaches the output.
struct CMemorySink
{
    std::string& strBytes;
    sf_count_t nAt = 0;
};

CMemorySink& Sink(void* pUser)
{
    return *static_cast<CMemorySink*>(pUser);
}

sf_count_t GetLength(void* pUser)
{
    return static_cast<sf_count_t>(Sink(pUser).strBytes.size());
}

sf_count_t Seek(sf_count_t nOffset, int nWhence, void* pUser)
{
    CMemorySink& sink = Sink(pUser);
    const sf_count_t nBase = nWhence == SEEK_SET ? 0 : nWhence == SEEK_CUR ? sink.nAt : GetLength(pUser);
    if (nBase + nOffset < 0)
        return -1;
    sink.nAt = nBase + nOffset;
    return sink.nAt;
}

sf_count_t Read(void* pBuffer, sf_count_t nCount, void* pUser)
{
    CMemorySink& sink = Sink(pUser);
    const sf_count_t nAvailable = std::max<sf_count_t>(0, GetLength(pUser) - sink.nAt);
    const sf_count_t nRead = std::min(nCount, nAvailable);
    std::memcpy(pBuffer, sink.strBytes.data() + sink.nAt, static_cast<std::size_t>(nRead));
    sink.nAt += nRead;
    return nRead;
}

sf_count_t Write(const void* pBuffer, sf_count_t nCount, void* pUser)
{
    CMemorySink& sink = Sink(pUser);
    const std::size_t nEnd = static_cast<std::size_t>(sink.nAt + nCount);
    if (sink.strBytes.size() < nEnd)
        sink.strBytes.resize(nEnd);
    std::memcpy(sink.strBytes.data() + sink.nAt, pBuffer, static_cast<std::size_t>(nCount));
    sink.nAt += nCount;
    return nCount;
}

sf_count_t Tell(void* pUser)
{
    return Sink(pUser).nAt;
}

// The pocket voice's 8-bit samples stay 8-bit; a modelled voice's are written 16-bit.
int SndfileFormat(ESoundFormat eFormat, bool bSixteenBit)
{
    switch (eFormat)
    {
    case ESoundFormat::Flac:
        return SF_FORMAT_FLAC | (bSixteenBit ? SF_FORMAT_PCM_16 : SF_FORMAT_PCM_S8);
    case ESoundFormat::Ogg:
        return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    case ESoundFormat::Wav:
        break;
    }
    return SF_FORMAT_WAV | (bSixteenBit ? SF_FORMAT_PCM_16 : SF_FORMAT_PCM_U8);
}

// Mono samples at nRate in that format into strBytes: writeSamples writes them into the
// open file and answers how many of nCount it wrote.
std::string Encode(int nRate, int nFormat, sf_count_t nCount, const std::function<sf_count_t(SNDFILE*)>& writeSamples,
                   std::string& strBytes)
{
    SF_INFO info{};
    info.samplerate = nRate;
    info.channels = 1;
    info.format = nFormat;
    strBytes.clear();
    CMemorySink sink{strBytes};
    SF_VIRTUAL_IO io{GetLength, Seek, Read, Write, Tell};
    SNDFILE* pFile = sf_open_virtual(&io, SFM_WRITE, &info, &sink);
    if (!pFile)
        return std::string("cannot encode the sound: ") + sf_strerror(nullptr);
    std::string strError;
    if (writeSamples(pFile) != nCount)
        strError = std::string("cannot encode the sound: ") + sf_strerror(pFile);
    if (sf_close(pFile) != 0 && strError.empty())
        strError = "cannot encode the sound: the file could not be completed";
    return strError;
}

} // namespace

std::string EncodeSound(const std::vector<std::uint8_t>& samples, ESoundFormat eFormat, std::string& strBytes)
{
    const WAVEFORMATEX format = CStringVoice::GetVoiceFormat();
    // Each 8-bit sample in the top byte of a 16-bit one: libsndfile takes it back to 8
    // bits exactly, for the unsigned WAV and the signed FLAC alike.
    std::vector<short> wide(samples.size());
    std::transform(samples.begin(), samples.end(), wide.begin(),
                   [](std::uint8_t nSample) { return static_cast<short>((nSample - 128) * 256); });
    const auto nCount = static_cast<sf_count_t>(wide.size());
    return Encode(static_cast<int>(format.nSamplesPerSec), SndfileFormat(eFormat, false), nCount,
                  [&](SNDFILE* pFile) { return sf_write_short(pFile, wide.data(), nCount); }, strBytes);
}

std::string EncodeSound(const std::vector<float>& samples, int nRate, ESoundFormat eFormat, std::string& strBytes)
{
    const auto nCount = static_cast<sf_count_t>(samples.size());
    return Encode(nRate, SndfileFormat(eFormat, true), nCount,
                  [&](SNDFILE* pFile) { return sf_write_float(pFile, samples.data(), nCount); }, strBytes);
}
