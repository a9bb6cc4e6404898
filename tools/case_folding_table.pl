#!/usr/bin/perl
# Prints the table of src/base/case_folding.cpp: Unicode's simple case folding (the mappings of
# status C and S), from the Unicode data that Perl carries, as runs of code points that fold by
# one distance, every code point of the run or every second one.
#   tools/case_folding_table.pl > table.txt   (then paste it between the markers)
use strict;
use warnings;
use Unicode::UCD qw(casefold);

my @pairs;
for my $code (0 .. 0x10FFFF) {
  my $fold = casefold($code);
  next unless $fold && $fold->{simple} ne '';
  push @pairs, [$code, hex($fold->{simple}) - $code];
}
my @runs;  # [first, last, distance, step]
for my $pair (@pairs) {
  my ($code, $distance) = @$pair;
  if (@runs) {
    my $run = $runs[-1];
    my $step = $code - $run->[1];
    if ($run->[2] == $distance && ($step == 1 || $step == 2) &&
        ($run->[0] == $run->[1] || $run->[3] == $step)) {
      $run->[1] = $code;
      $run->[3] = $step;
      next;
    }
  }
  push @runs, [$code, $code, $distance, 1];
}
printf "// Unicode %s, %d code points in %d runs.\n", Unicode::UCD::UnicodeVersion(),
  scalar(@pairs), scalar(@runs);
for my $run (@runs) {
  printf "    {0x%04X, 0x%04X, %d, %d},\n", @$run;
}
