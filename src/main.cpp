// The composition root: builds the platform services and hands them to the core.
#include <cstdio>

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    std::fprintf(stderr, "kehrwisch: not ready yet\n");
    return 1;
}
