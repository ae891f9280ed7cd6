# The columns of numerology-table, in awk: the yardstick of bench/table.sh.
# Names with a comma or a quote are not quoted: the benchmark has none.
BEGIN {
  OFS = ","
  split("1 2 3 4 5 8 3 5 1 1 2 3 4 5 7 8 1 2 3 4 6 6 6 5 1 7", chaldean, " ")
  split("sun moon jupiter uranus mercury venus neptune saturn mars", planet, " ")
  letters = "abcdefghijklmnopqrstuvwxyz"
  for (i = 1; i <= 26; i++) {
    letter = substr(letters, i, 1)
    worth_c[letter] = chaldean[i]
    worth_p[letter] = (i - 1) % 9 + 1
  }
  for (digit = 1; digit <= 9; digit++) {
    worth_c[digit ""] = digit
    worth_p[digit ""] = digit
  }
  print "name,chaldean_total,chaldean_number,pythagoras_total," \
        "pythagoras_number,planet"
}
{
  name = tolower($0)
  c = 0
  p = 0
  for (i = length(name); i > 0; i--) {
    symbol = substr(name, i, 1)
    if (symbol in worth_c) {
      c += worth_c[symbol]
      p += worth_p[symbol]
    }
  }
  cn = c > 9 ? (c - 1) % 9 + 1 : c
  pn = p > 9 ? (p - 1) % 9 + 1 : p
  print $0, c, cn, p, pn, planet[cn]
}
