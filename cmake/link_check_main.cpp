// The link checks of the engine rooms: a program that only has to link.
int main() { return 0; }
