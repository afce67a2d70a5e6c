// A program that does nothing: the floor a scripted run's start-up is held against.
int main() { return 0; }
