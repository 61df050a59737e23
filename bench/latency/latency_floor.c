// SPDX-License-Identifier: MIT
/* The floor: the least an SDL program does here, its device opened like Velantro's
   (the server's own format, 128 frames). A click in the upper half starts a tone, a
   drag across the middle of the lower half starts one, a key strums six tones (the
   probe's six pitches) 100 ms apart. */
#include <SDL.h>
#include <math.h>
static SDL_AudioDeviceID dev; static int pos[6] = {1 << 30, 1 << 30, 1 << 30, 1 << 30, 1 << 30, 1 << 30}; static SDL_AudioSpec have;
static const double freq[6] = {261.63, 392.00, 523.25, 659.26, 783.99, 1046.50};
static void SDLCALL mix(void* u, Uint8* s, int n) {
    for (int i = 0; i < n / (int)sizeof(Sint16) / have.channels; ++i) {
        double v = 0; for (int k = 0; k < 6; ++k, ++pos[k - 1]) if (pos[k] < 20000) v += 5000 * cos(pos[k] * 6.2831853 * freq[k] / have.freq) * (20000 - pos[k]) / 20000;
        for (int c = 0; c < have.channels; ++c) ((Sint16*)s)[i * have.channels + c] = (Sint16)v;
    }
}
static void play(int k) { SDL_LockAudioDevice(dev); pos[k] = 0; SDL_UnlockAudioDevice(dev); }
int main(int argc, char** argv) {
    SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO);
    SDL_Window* w = SDL_CreateWindow("velantro-latency-floor", 0, 0, 240, 320, SDL_WINDOW_SHOWN);
    SDL_AudioSpec want = {0}, info; char* name;
    want.freq = SDL_GetDefaultAudioInfo(&name, &info, 0) == 0 ? info.freq : 44100;
    want.format = AUDIO_S16SYS; want.channels = 2; want.samples = 128; want.callback = mix;
    dev = SDL_OpenAudioDevice(NULL, 0, &want, &have, 0); SDL_PauseAudioDevice(dev, 0);
    for (SDL_Event e; SDL_WaitEvent(&e) && e.type != SDL_QUIT;) {
        if (e.type == SDL_MOUSEBUTTONDOWN && e.button.y < 160) play(0);
        if (e.type == SDL_MOUSEMOTION && (e.motion.state & SDL_BUTTON_LMASK) && (e.motion.x - 120) * (e.motion.x - e.motion.xrel - 120) < 0) play(0);
        if (e.type == SDL_KEYDOWN) for (Uint64 t = SDL_GetTicks64(), k = 0; k < 6; ++k) { play((int)k); while (SDL_GetTicks64() < t + 100 * (k + 1)) SDL_Delay(1); }
    }
    SDL_CloseAudioDevice(dev); SDL_DestroyWindow(w); SDL_Quit(); (void)argc; (void)argv; return 0;
}
