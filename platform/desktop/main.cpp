// plumette: the desktop build of the game (window, headless runs, driver scripts).
#include <SDL.h>

#include <iostream>
#include <string>
#include <vector>

#include "CommandLine.h"

namespace {
std::string executableDir() {
    char* base = SDL_GetBasePath();
    std::string dir = base ? base : ".";
    SDL_free(base);
    return dir;
}
} // namespace

int main(int argc, char** argv) {
    return CommandLine::run(std::vector<std::string>(argv + 1, argv + argc), executableDir(), std::cout, std::cerr);
}
