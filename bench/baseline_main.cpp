// What GameApp costs without the launcher: the same libraries are mapped and their
// initialisers run before main, which then has nothing to do.
int main() {
    return 0;
}
