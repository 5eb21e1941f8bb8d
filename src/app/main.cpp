#include <cstdio>

int main() {
    std::puts("Tolvan Viewer: the window is not built yet.");
    return 0;
}
