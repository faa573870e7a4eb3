# Sourced by the session tests, with $work set: fail, and keep, the files of a run that must
# repeat.

# Says what went wrong, with the end of each log the test wrote, and fails the test.
fail() {
  echo "$1"
  for log in "$work"/*.log; do [ -f "$log" ] && { echo "--- $log (last lines)"; tail -n 40 "$log"; }; done
  exit 1
}

# keep DATA COPY: the files a run left in DATA that must repeat, into COPY: everything but the
# instance lock; the sealed stores (a file of their own, or values of the preferences) by their
# plaintext, read with $dump.
keep() {
  mkdir -p "$2"
  (cd "$1" && find . -type f ! -name .lock | sort) >"$2/files"
  while read -r file; do
    case "$file" in
      *.hoardel | ./preferences.json | ./preferences.json.last-good) "$dump" "$1/$file" >"$2/$(echo "$file" | tr / _).plain" || fail "cannot read the store $file" ;;
      *) cp "$1/$file" "$2/$(echo "$file" | tr / _)" ;;
    esac
  done <"$2/files"
}
