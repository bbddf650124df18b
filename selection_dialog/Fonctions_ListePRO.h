#pragma once

// Sorting a result list on the column whose header is being clicked, and
// placing its sort picture on that header.

class ListeResultatsCCAM;
class QLabel;

// Nothing outside a header click. Clears the selection; the column is sorted
// ascending, or descending when it was ascending; the other column unsorted.
void TrierColonneListe(ListeResultatsCCAM *liste, QLabel *picSorted);

// Shows the picture of the column's sort state at the left of its title,
// whose text gets seven spaces in front; the other titles lose them.
void PlacerImageTri(ListeResultatsCCAM *liste, int colonne, QLabel *picSorted);

// The picture shown, placed again on its column's header (the list moved or
// its columns widened); a hidden picture stays hidden.
void ReplacerImageTri(ListeResultatsCCAM *liste, QLabel *picSorted);
