#!/usr/bin/env perl
# Checks that no folder includes a header of a folder above it. The allowed
# directions are the README's list between "<!-- layers -->" and
# "<!-- /layers -->": one line per folder, "- `folder` may use: a, b" (or
# "nothing"); what a folder may use, it may use transitively. Test files
# (*_test.cpp, *_test_support.h, *_test_util.h, test_rig.h) may also use
# testing/. Prints one line per fault and exits 1 when there is any.
use strict;
use warnings;
use File::Find;

my $root = shift // '.';
open(my $fh, '<', "$root/README.md") or die "README.md: $!\n";
my ($in, %direct) = (0);
while (my $line = <$fh>) {
  $in = 1, next if $line =~ /<!-- layers -->/;
  last if $line =~ /<!-- \/layers -->/;
  next unless $in;
  next unless $line =~ /^- `([^`]+)` may use: ([^.]*)\./;
  my ($folder, $uses) = ($1, $2);
  $direct{$folder} = [grep { $_ ne 'nothing' } map { s/[`.\s]//gr } split /,/, $uses];
}
close $fh;
die "README.md: no list of layers\n" unless %direct;

my %allowed;
sub closure {
  my ($f, $seen) = @_;
  for my $u (@{ $direct{$f} // [] }) {
    next if $seen->{$u}++;
    closure($u, $seen);
  }
  return $seen;
}
$allowed{$_} = closure($_, { $_ => 1 }) for keys %direct;

# The folder an include path names ("xbase/table.h" lives in runtime/xbase).
my %runtime = map { $_ => "runtime/$_" } qw(common xbase console);
sub folder_of_include {
  my ($path) = @_;
  my ($first) = split m{/}, $path;
  return $runtime{$first} // $first;
}

my @faults;
my @folders = sort { length($b) <=> length($a) } keys %direct;
find({ no_chdir => 1, wanted => sub {
  return unless /\.(cpp|h|in)$/;
  my $rel = $File::Find::name =~ s{^\Q$root\E/}{}r;
  return if $rel =~ m{^(build|demo)}; 
  my ($folder) = grep { index($rel, "$_/") == 0 } @folders;
  return unless defined $folder;
  my $is_test = $rel =~ /(_test\.cpp|_test_support\.h|_test_util\.h|test_rig\.h|\/testing\/)/;
  open(my $src, '<', $File::Find::name) or die "$rel: $!\n";
  while (my $l = <$src>) {
    next unless $l =~ /^\s*#\s*include\s+"([^"]+)"/;
    my $inc = $1;
    next unless $inc =~ m{/};
    my $target = folder_of_include($inc);
    next unless exists $direct{$target};
    next if $allowed{$folder}{$target};
    next if $is_test && $target eq 'testing';
    push @faults, "$rel:$.: includes \"$inc\" ($target is not below $folder)";
  }
  close $src;
}}, $root);

print "$_\n" for @faults;
print @faults ? scalar(@faults) . " includes against the layers\n" : "layers: every include points downward\n";
exit(@faults ? 1 : 0);
