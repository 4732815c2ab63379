// stub placeholder replaced below
