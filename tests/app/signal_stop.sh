#!/bin/sh
# SIGTERM and SIGINT end the game cleanly: exit status 0 and the stop is logged.
game=$1
data=$2
settings=$3
for signal in TERM INT; do
  log=$(mktemp)
  "$game" --data "$data" --settings "$settings" --log-level info >"$log" 2>&1 &
  pid=$!
  sleep 0.5
  kill -$signal $pid
  wait $pid
  status=$?
  if [ $status -ne 0 ] || ! grep -q "Stopped after" "$log"; then
    echo "SIG$signal: exit status $status"; cat "$log"; rm -f "$log"; exit 1
  fi
  rm -f "$log"
done
echo "both signals stop the game cleanly"
