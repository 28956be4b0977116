// The parent project's own `report`.
int main() { return 0; }
