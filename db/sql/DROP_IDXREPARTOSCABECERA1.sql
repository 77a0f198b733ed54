/* The old index on the load number of the load headers is no longer used. */
DROP INDEX IDXREPARTOSCABECERA1
