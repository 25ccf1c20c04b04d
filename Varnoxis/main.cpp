// Program entry. The start-up grows here as the layers below it arrive.
int main(int, char**) {
  return 0;
}
