# readme_block PREFIX: prints the indented code block of README.md whose first line starts with
# PREFIX (without the indentation), so that CI runs the commands exactly as the README shows them.
readme_block() {
  awk -v prefix="$1" '
    function strip(line) { sub(/^    /, "", line); return line }
    !inside && /^    / && index(strip($0), prefix) == 1 { inside = 1 }
    inside && /^    / { print strip($0); next }
    inside { exit }
  ' README.md
}
