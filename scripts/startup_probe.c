/* A measuring probe for scripts/measure-startup.sh, preloaded into the game:
 * at each of the first two showings of the window's surface it writes the
 * wall-clock time and the peak memory so far to standard error; after the
 * second it ends the program. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static long PeakKiB(void) {
  FILE* f = fopen("/proc/self/status", "r");
  char line[256];
  long kib = -1;
  if (!f) return -1;
  while (fgets(line, sizeof line, f))
    if (strncmp(line, "VmHWM:", 6) == 0) sscanf(line + 6, "%ld", &kib);
  fclose(f);
  return kib;
}

int SDL_UpdateWindowSurface(void* window) {
  static int (*real)(void*);
  static int shown;
  struct timespec ts;
  int result;
  if (!real) real = (int (*)(void*))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
  result = real(window);
  clock_gettime(CLOCK_REALTIME, &ts);
  ++shown;
  fprintf(stderr, "probe: shown %d at %lld.%09ld peak %ld KiB\n", shown, (long long)ts.tv_sec,
          ts.tv_nsec, PeakKiB());
  if (shown == 2) _exit(0);
  return result;
}
