/* Host users other than the database owner run the export too. */
GRANT EXECUTE ON PROCEDURE PR_ALCOHOLES_OSB_STOCKS TO PUBLIC
